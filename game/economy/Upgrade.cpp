#include "game/economy/Upgrade.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/InlineText.h"
#include "engine/store/SaveStore.h"
#include "engine/tween/Tweens.h"
#include "game/core/AbbreviationUtility.h"
#include "game/data/StoredValues.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/UpgradeManager.h"

namespace {

constexpr float kPurchaseLock = 0.2f;
constexpr const char* kMoneyIcon = "<sprite=0>";
constexpr const char* kMaxText = "MAX";
constexpr const char* kLineBreakTag = "<br>";

// A price with the money icon, made without the heap (prices change with every purchase
// and every change of the balance): the longest abbreviation and the icon fit.
using PriceText = engine::InlineText<32>;

PriceText PriceTextOf(long long amount) {
  return {VornUtils::AbbreviationUtility::GetAbreviation(amount, false), kMoneyIcon};
}

// The balance now; no money manager means no money.
bool CanAfford(int cost) {
  MoneyManager* money = MoneyManager::Instance();
  return money && money->HasEnoughBudget(static_cast<float>(cost));
}

// The title with its first "<br>" as a line break; pieces after a second one are dropped.
std::string Headline(const std::string& title) {
  const auto first = title.find(kLineBreakTag);
  if (first == std::string::npos) return title;
  const std::string head = title.substr(0, first);
  const std::string rest = title.substr(first + std::string(kLineBreakTag).size());
  return head + "\n" + rest.substr(0, rest.find(kLineBreakTag));
}

}  // namespace

const int Upgrade::ShouldPlay = engine::Animator::StringToHash("shouldPlay");

// Each step's increase is truncated on its own, so there is no closed form. The sum stops
// at the int range: only a damaged store holds a level that far out.
int Upgrade::CostAtLevel(const UpgradeDataSO& data, int level) {
  const float factor = data.UpgradeCostIncreaseFactor();
  long long cost = data.UpgradeStartCost();
  if (factor == 0.0f) return data.UpgradeStartCost();
  for (int k = 1; k <= level; ++k) {
    cost += static_cast<long long>(factor * static_cast<float>(k));
    if (cost > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (cost < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  }
  return static_cast<int>(cost);
}

void Upgrade::OnCreate() {
  if (!upgradeData) {
    engine::Log::Warning("Upgrade on '" + node().name() + "' has no upgrade data; it stays inactive");
    SetEnabled(false);
    return;
  }
  currUpgradeLevel = GetCurrentUpgradeLevel();
  if (MoneyManager* money = MoneyManager::Instance(); money && moneyVisual) {
    moneyVisual->SetSprite(money->EnableMoneyIcon());
  }
  // A button hidden from the start (Merge) has no first frame until it shows, yet balance
  // changes validate it: it is priced and labelled now, and again on its first frame.
  UpdateCurrentCost();
  InitializeVisual();
}

void Upgrade::OnStart() {
  UpdateCurrentCost();
  InitializeVisual();
}

void Upgrade::Register(bool _isActive) {
  EventManager::OnWeldSystemUpdated.Set<&Upgrade::OnWeldSystemUpdated>(_isActive, this);
  EventManager::OnSendActiveWelderCapacityInfo.Set<&Upgrade::OnSendActiveWelderCapacityInfo>(_isActive, this);
  EventManager::OnWaterSellStateUpdate.Set<&Upgrade::OnWaterSellStateUpdate>(_isActive, this);
  EventManager::OnSendCurrentSellPrice.Set<&Upgrade::OnSendCurrentSellPrice>(_isActive, this);
}

int Upgrade::GetCurrentUpgradeLevel() {
  auto& store = engine::SaveStore::Current();
  const char* key = UpgradeTypesName(type());
  if (!store.HasKey(key)) store.SetInt(key, 0);
  const int most = upgradeData->MaxUpgradeCount() > 0 ? upgradeData->MaxUpgradeCount() : StoredValues::kMaxCount;
  return StoredValues::LoadInt(store, key, 0, 0, most);
}

int Upgrade::GetLevel() const { return engine::SaveStore::Current().GetInt(UpgradeTypesName(type()), 0); }

bool Upgrade::HasReachedLimit() const {
  return upgradeData && upgradeData->MaxUpgradeCount() > 0 && currUpgradeLevel >= upgradeData->MaxUpgradeCount();
}

void Upgrade::UpdateCurrentCost() {
  if (upgradeData) currCost_ = CostAtLevel(*upgradeData, currUpgradeLevel);
}

void Upgrade::ShowLevel() {
  if (type() != UpgradeTypes::AddWelder && levelText) levelText->SetText("Level " + std::to_string(GetLevel() + 1));
}

void Upgrade::InitializeVisual() {
  ShowLevel();
  if (headLineText) headLineText->SetText(Headline(title));
  ValidateContents();
}

bool Upgrade::TypeConditionHolds() const {
  switch (type()) {
    case UpgradeTypes::Sell: return canSellWater_;
    case UpgradeTypes::AddWelder: return canBuyWelder_;
    default: return true;
  }
}

// At the press the weld system's word counts, not the button's looks: before its first report
// (the first frame of a run rebuilds the layout) nobody knows whether a route has room or a
// merge would succeed, and a purchase then would take the cost for nothing.
bool Upgrade::PurchaseConditionHolds() const {
  switch (type()) {
    case UpgradeTypes::Sell: return canSellWater_;
    case UpgradeTypes::AddWelder: return weldSystemHeard_ && canBuyWelder_;
    case UpgradeTypes::Merge: {
      // The button is hidden while it cannot merge, and a hidden button hears nothing: the
      // upgrade manager keeps the weld system's word for it.
      const UpgradeManager* manager = UpgradeManager::Instance();
      return manager && manager->IsMergePossible();
    }
    default: return true;
  }
}

void Upgrade::ValidateContents() {
  if (!upgradeData) return;
  if (HasReachedLimit()) {
    UpdatePanelForDisable(false);
  } else if (CanAfford(currCost_) && TypeConditionHolds()) {
    UpdatePanelForEnable();
  } else {
    UpdatePanelForDisable(true);
  }
}

void Upgrade::ShowLook(bool enabled) {
  available_ = enabled;
  if (panelVisual) panelVisual->SetSprite(enabled ? enableButtonSprite : disableButtonSprite);
  if (contentVisual) contentVisual->SetSprite(enabled ? enableContentSprite : disableContentSprite);
  MoneyManager* money = MoneyManager::Instance();
  if (money && moneyVisual) moneyVisual->SetSprite(enabled ? money->EnableMoneyIcon() : money->DisableMoneyIcon());
}

void Upgrade::UpdatePanelForEnable() {
  if (moneyText) moneyText->SetText(PriceTextOf(currCost_));
  ShowLook(true);
}

void Upgrade::UpdatePanelForDisable(bool isOutOfMoney) {
  if (moneyText) moneyText->SetText(isOutOfMoney ? PriceTextOf(currCost_) : PriceText{kMaxText});
  ShowLook(false);
}

void Upgrade::UpdateSellPriceText() {
  if (moneyText) moneyText->SetText(PriceTextOf(static_cast<long long>(currSellPrice_)));
}

void Upgrade::OnClickUpgrade() {
  if (!upgradeData || !_canUpgrade || HasReachedLimit() || !CanAfford(currCost_)) return;
  if (!PurchaseConditionHolds()) return;
  // The purchase is one write: its cost (or a sale's money), its level and the layout change
  // its announcement makes, so that a crash keeps all of it or none.
  const engine::StoreBatch purchase(engine::SaveStore::Current());
  if (type() == UpgradeTypes::Sell) {
    EventManager::OnMoneyIncrement.Raise(Payload::Of(currSellPrice_));
  } else {
    // CanAfford found the money manager a moment ago.
    MoneyManager::Instance()->OnMoneyAction(node().position(), -static_cast<float>(currCost_), false, true);
  }
  _canUpgrade = false;
  if (animator) animator->SetTrigger(ShouldPlay);
  ++currUpgradeLevel;
  engine::SaveStore::Current().SetInt(UpgradeTypesName(type()), currUpgradeLevel);
  OnUpgrade.Raise(type(), this);
  UpdateCurrentCost();
  engine::Tweens::DelayedCall(kPurchaseLock, [this] { _canUpgrade = true; }, true).SetLink(*this);
  ShowLevel();
  if (moneyText) moneyText->SetText(HasReachedLimit() ? PriceText{kMaxText} : PriceTextOf(currCost_));
  ValidateContents();
}

void Upgrade::OnWeldSystemUpdated(const Payload& payload) {
  weldSystemHeard_ = true;
  if (type() == UpgradeTypes::AddWelder) canBuyWelder_ = payload.GetBool(0);
}

void Upgrade::OnSendActiveWelderCapacityInfo(const Payload& payload) {
  if (type() == UpgradeTypes::AddWelder && levelText) {
    levelText->SetText(std::to_string(payload.GetInt(0)) + "/" + std::to_string(payload.GetInt(1)));
  }
}

void Upgrade::OnWaterSellStateUpdate(const Payload& payload) {
  canSellWater_ = payload.GetBool(0);
  if (type() == UpgradeTypes::Sell) ValidateContents();
}

void Upgrade::OnSendCurrentSellPrice(const Payload& payload) {
  currSellPrice_ = payload.GetFloat(0);
  if (type() == UpgradeTypes::Sell) UpdateSellPriceText();
}
