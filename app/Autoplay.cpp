/*
 * Chooses moves for a game that runs without a person and keeps count of what comes of them.
 * Decide reads the live scene and returns the buttons to press and the point to tap; it presses
 * nothing itself, so the caller has to carry the decision out. Three static events, subscribed to
 * from construction to destruction, feed the totals that Report and Summary turn into JSON. Those
 * totals take in whatever raises the events in that time, also changes that no decision caused.
 */
#include "app/Autoplay.h"

#include <cmath>
#include <vector>

#include "app/StateDump.h"
#include "engine/core/Engine.h"
#include "engine/json/Json.h"
#include "game/boiler/BoilerSystemController.h"
#include "game/boiler/Crack.h"
#include "game/core/EventManager.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/Upgrade.h"
#include "game/economy/UpgradeManager.h"
#include "game/weld/Route.h"
#include "game/weld/WeldSystemController.h"
#include "game/weld/Welder.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

float Balance() {
  MoneyManager* money = MoneyManager::Instance();
  return money ? money->currentMoney() : 0.0f;
}

}  // namespace

bool Shown(const Upgrade* button) { return button && button->node().activeInHierarchy() && button->available(); }

const Crack* ToughestCrack(const BoilerSystemController* boiler) {
  if (!boiler) return nullptr;
  const Crack* best = nullptr;
  for (const auto& ref : boiler->GetActiveCracks()) {
    const Crack* crack = ref.get();
    if (crack && (!best || crack->CurrHp() > best->CurrHp())) best = crack;
  }
  return best;
}

Autoplayer::Autoplayer() : lastBalance_(Balance()) {
  MoneyManager::OnMoneyChanged.Subscribe<&Autoplayer::OnMoneyChanged>(this);
  EventManager::OnCrackRemoved.Subscribe<&Autoplayer::OnCrackRemoved>(this);
  UpgradeManager::OnSomethingUpgrade.Subscribe<&Autoplayer::OnSomethingUpgrade>(this);
}

Autoplayer::~Autoplayer() {
  MoneyManager::OnMoneyChanged.Unsubscribe<&Autoplayer::OnMoneyChanged>(this);
  EventManager::OnCrackRemoved.Unsubscribe<&Autoplayer::OnCrackRemoved>(this);
  UpgradeManager::OnSomethingUpgrade.Unsubscribe<&Autoplayer::OnSomethingUpgrade>(this);
}

Autoplayer::Decision Autoplayer::Decide() {
  Decision decision;
  UpgradeManager* upgrades = UpgradeManager::Instance();
  const BoilerSystemController* boiler = boiler_.get();
  if (upgrades) {
    // Sale and purchase are both judged on the scene as it is now, before either is pressed, so
    // money from the sale plays no part in choosing the purchase.
    if (boiler && boiler->GetCurrentWaterFillPercent() >= kSellFill && Shown(upgrades->GetUpgrade(UpgradeTypes::Sell))) {
      decision.clicks.Add(UpgradeTypes::Sell);
    }
    const Upgrade* cheapest = nullptr;
    for (UpgradeTypes type : kAllUpgradeTypes) {
      const Upgrade* button = upgrades->GetUpgrade(type);
      if (type == UpgradeTypes::Sell || !Shown(button)) continue;
      // Equal costs keep the earlier type in kAllUpgradeTypes: costs of 50, 30 and 30 give the
      // second.
      if (!cheapest || button->currCost() < cheapest->currCost()) cheapest = button;
    }
    if (cheapest) decision.clicks.Add(cheapest->type());
  }
  if (const Crack* crack = ToughestCrack(boiler)) {
    decision.tap = CrackScreenPoint(*crack);
    // Counts the decision to tap, before the caller has played it.
    ++taps_;
  }
  return decision;
}

void Autoplayer::OnMoneyChanged() {
  const float balance = Balance();
  // The event brings no amount, so it is worked out from the balance last seen: 100 to 70 adds 30
  // to spent_, then 70 to 95 adds 25 to earned_.
  const float change = balance - lastBalance_;
  (change > 0.0f ? earned_ : spent_) += std::abs(change);
  lastBalance_ = balance;
}

void Autoplayer::OnCrackRemoved(const Payload&) { ++cracksWelded_; }

// The enum value is the index, so the values must run from 0 and stay below the size of
// kAllUpgradeTypes.
void Autoplayer::OnSomethingUpgrade(UpgradeTypes type, Upgrade*) { ++purchases_[static_cast<std::size_t>(type)]; }

Json Autoplayer::Report() const {
  engine::Engine& e = engine::Engine::Current();
  const WeldSystemController* weld = weld_.get();
  // Entry i counts the welders of level i + 1, up to the tuning's highest level.
  std::vector<int> welders(weld && weld->weldSystemData ? static_cast<std::size_t>(weld->weldSystemData->maxMergeLevel) : 0);
  int routes = 0;
  if (weld) {
    for (const auto& ref : weld->GetActiveWelders()) {
      const int level = ref ? ref->GetMergeLevel() : 0;
      // A null entry counts as level 0 and is left out, as is a level above the highest; with a
      // highest level of 3, level 3 lands in entry 2.
      if (level >= 1 && level <= static_cast<int>(welders.size())) ++welders[static_cast<std::size_t>(level - 1)];
    }
    routes = static_cast<int>(weld->GetActiveRoutes().size());
  }
  Json levels = Json::object();
  UpgradeManager* upgrades = UpgradeManager::Instance();
  for (UpgradeTypes type : kAllUpgradeTypes) {
    levels[UpgradeTypesName(type)] = upgrades ? upgrades->GetUpgradeLevel(type) : 0;
  }
  return {{"time", engine::FloatForJson(static_cast<float>(e.frameTime().time))},
          {"balance", engine::FloatForJson(Balance())},
          {"earned", engine::FloatForJson(static_cast<float>(earned_))},
          {"welders", welders},
          {"routes", routes},
          {"upgrades", levels},
          {"cracksWelded", cracksWelded_}};
}

Json Autoplayer::Summary() const {
  Json out = Report();
  out["spent"] = engine::FloatForJson(static_cast<float>(spent_));
  Json bought = Json::object();
  for (UpgradeTypes type : kAllUpgradeTypes) bought[UpgradeTypesName(type)] = purchases_[static_cast<std::size_t>(type)];
  out["purchases"] = bought;
  out["taps"] = taps_;
  return Json{{"summary", out}};
}

}  // namespace app
