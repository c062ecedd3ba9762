#include "app/simulate/Ledger.h"

#include "engine/core/Engine.h"
#include "engine/store/SaveStore.h"
#include "game/core/EventManager.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/Upgrade.h"
#include "game/economy/UpgradeManager.h"

namespace app {
namespace {

// The balance with every change on its way, as the game stores it.
float Stored() { return engine::SaveStore::Current().GetFloat("MONEY"); }

float Balance() {
  const MoneyManager* money = MoneyManager::Instance();
  return money ? money->currentMoney() : 0.0f;
}

}  // namespace

Ledger::Ledger(double start) : stored_(Stored()), balance_(Balance()), start_(start) {
  EventManager::OnMoneyIncrement.Subscribe<&Ledger::OnMoneyIncrement>(this);
  EventManager::OnCrackRemoved.Subscribe<&Ledger::OnCrackRemoved>(this);
  UpgradeManager::OnSomethingUpgrade.Subscribe<&Ledger::OnSomethingUpgrade>(this);
  MoneyManager::OnMoneyChanged.Subscribe<&Ledger::OnMoneyChanged>(this);
}

Ledger::~Ledger() {
  EventManager::OnMoneyIncrement.Unsubscribe<&Ledger::OnMoneyIncrement>(this);
  EventManager::OnCrackRemoved.Unsubscribe<&Ledger::OnCrackRemoved>(this);
  UpgradeManager::OnSomethingUpgrade.Unsubscribe<&Ledger::OnSomethingUpgrade>(this);
  MoneyManager::OnMoneyChanged.Unsubscribe<&Ledger::OnMoneyChanged>(this);
}

Ledger::Minute Ledger::TakeMinute() {
  const Minute minute = minute_;
  minute_ = Minute{};
  return minute;
}

double Ledger::Now() const { return engine::Engine::Current().frameTime().time - start_; }

void Ledger::OnMoneyIncrement(const Payload&) { Credited(Source::Sale); }

void Ledger::OnCrackRemoved(const Payload&) { Credited(Source::Crack); }

// A purchase is paid into the stored balance before it is announced, at the cost the
// button still shows.
void Ledger::OnSomethingUpgrade(UpgradeTypes type, Upgrade* button) {
  if (type != UpgradeTypes::Sell && button) {
    minute_.spent[static_cast<std::size_t>(type)] += button->currCost();
    events_.push_back({Now(), "purchase", UpgradeTypesName(type), static_cast<double>(button->currCost()), std::nullopt});
  }
  stored_ = Stored();
}

void Ledger::OnMoneyChanged() {
  const float balance = Balance();
  const float change = balance - balance_;
  balance_ = balance;
  if (!(change > 0.0f)) return;
  // Every sale is announced and noted: a credit without a noted source is a crack's.
  Source source = Source::Crack;
  if (!waiting_.empty()) {
    source = waiting_.front();
    waiting_.pop_front();
  }
  (source == Source::Sale ? minute_.sales : minute_.cracks) += change;
  credits_.push_back({Now(), change});
  if (source == Source::Sale) events_.push_back({Now(), "sale", "", change, std::nullopt});
}

void Ledger::Credited(Source source) {
  const float stored = Stored();
  if (stored > stored_) waiting_.push_back(source);
  stored_ = stored;
}

}  // namespace app
