#pragma once
#include <array>
#include <deque>
#include <vector>

#include "app/simulate/EventLog.h"
#include "app/simulate/GameEvents.h"
#include "game/core/Payload.h"
#include "game/data/UpgradeTypes.h"

class Upgrade;

namespace app {

// Where a game's money comes from and where it goes, minute by minute: the money of sales
// and of welded cracks as it lands on the balance, and the cost of each purchase by upgrade
// as it is paid.
//
// The game credits a payment at once into its stored balance ("MONEY", which holds every
// change still on its way) and lands it on the balance a tween update later, in the order
// asked for. The ledger notes the source of each credit that raises the stored balance, as
// the sale or the crack is announced (after the money system has handled it), and gives
// each credit that lands on the balance to the oldest source noted.
//
// It also keeps, in game seconds from `start` (a game time), every payment as it lands and
// the events of the game's log: each sale and each purchase.
class Ledger {
 public:
  struct Minute {
    double sales = 0.0;
    double cracks = 0.0;
    std::array<double, kAllUpgradeTypes.size()> spent{};  // by upgrade type
  };

  explicit Ledger(double start);
  ~Ledger();
  Ledger(const Ledger&) = delete;
  Ledger& operator=(const Ledger&) = delete;

  // The figures since the last call; the next minute starts from nothing.
  Minute TakeMinute();

  const std::vector<Credit>& credits() const { return credits_; }
  const EventLog& events() const { return events_; }

 private:
  enum class Source { Sale, Crack };

  void OnMoneyIncrement(const Payload& payload);
  void OnCrackRemoved(const Payload& payload);
  void OnSomethingUpgrade(UpgradeTypes type, Upgrade* button);
  void OnMoneyChanged();
  // Notes the source when the stored balance rose since the last look.
  void Credited(Source source);
  double Now() const;

  std::deque<Source> waiting_;
  float stored_ = 0.0f;
  float balance_ = 0.0f;
  Minute minute_;
  double start_ = 0.0;
  std::vector<Credit> credits_;
  EventLog events_;
};

}  // namespace app
