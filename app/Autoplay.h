#pragma once
#include <array>
#include <cstddef>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/Kept.h"
#include "engine/math/Math.h"
#include "game/core/Payload.h"
#include "game/data/UpgradeTypes.h"

class BoilerSystemController;
class Crack;
class Upgrade;
class WeldSystemController;

namespace app {

// Whether the button is on screen and lit: a press would buy (or sell).
bool Shown(const Upgrade* button);
// The boiler's live crack with the most hit points left, the first of equals; null when
// none is (or there is no boiler).
const Crack* ToughestCrack(const BoilerSystemController* boiler);

// The built-in player. Every few frames it looks at the screen as a player would and
// decides: sell when the Sell button is available and the tank is at least 90 % full, buy
// the cheapest other upgrade that is available, and tap the live crack with the most hit
// points left. The driver carries the decision out through the button bindings and the
// touch input. It also keeps the figures of its report: money earned and spent, sales and
// cracks welded.
class Autoplayer {
 public:
  // A decision runs every this many frames.
  static constexpr int kDecisionFrames = 6;
  static constexpr float kSellFill = 0.9f;

  // The buttons to press, in order: at most a sale and one purchase, held in place so that
  // deciding allocates nothing.
  class Clicks {
   public:
    void Add(UpgradeTypes type) {
      if (count_ < types_.size()) types_[count_++] = type;
    }
    const UpgradeTypes* begin() const { return types_.data(); }
    const UpgradeTypes* end() const { return types_.data() + count_; }

   private:
    std::array<UpgradeTypes, 2> types_{};
    std::size_t count_ = 0;
  };

  struct Decision {
    Clicks clicks;
    std::optional<engine::Vector2> tap;
  };

  Autoplayer();
  ~Autoplayer();
  Autoplayer(const Autoplayer&) = delete;
  Autoplayer& operator=(const Autoplayer&) = delete;

  Decision Decide();
  // What the game looks like now: time, balance, earnings, welders by level, routes,
  // upgrade levels and cracks welded.
  nlohmann::ordered_json Report() const;
  // The report with the purchases and sales of the whole run.
  nlohmann::ordered_json Summary() const;

 private:
  void OnMoneyChanged();
  void OnCrackRemoved(const Payload& payload);
  void OnSomethingUpgrade(UpgradeTypes type, Upgrade* button);

  Kept<BoilerSystemController> boiler_;
  Kept<WeldSystemController> weld_;
  float lastBalance_ = 0.0f;
  double earned_ = 0.0;
  double spent_ = 0.0;
  int cracksWelded_ = 0;
  int taps_ = 0;
  std::array<int, kAllUpgradeTypes.size()> purchases_{};
};

}  // namespace app
