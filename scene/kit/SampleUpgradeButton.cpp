/*
 * Sells upgrade steps from one button and redraws it when the balance or the record changes. It
 * listens for money changes only while enabled; Buy charges the money manager, moves the record
 * on, passes it to the receiver and redraws.
 */
#include "scene/kit/SampleUpgradeButton.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/text/FloatText.h"
#include "game/economy/IUpgradeable.h"
#include "game/economy/MoneyManager.h"

namespace scene::kit {

void SampleUpgradeButton::OnEnable() { MoneyManager::OnMoneyChanged.Subscribe<&SampleUpgradeButton::Show>(this); }

void SampleUpgradeButton::OnDisable() { MoneyManager::OnMoneyChanged.Unsubscribe<&SampleUpgradeButton::Show>(this); }

void SampleUpgradeButton::OnStart() { Show(); }

void SampleUpgradeButton::Buy() {
  MoneyManager* money = MoneyManager::Instance();
  // Fixed before the record moves on, so the charge is the price shown: 100 is paid, then a step
  // of 50 makes the next cost 150.
  const auto cost = static_cast<float>(record.cost);
  if (!money || !money->HasEnoughBudget(cost)) return;
  money->OnMoneyAction(node().position(), -cost, false, true);
  record.value += valueStep;
  record.cost += costStep;
  ++bought_;
  if (auto* upgradeable = dynamic_cast<IUpgradeable*>(receiver.get())) {
    upgradeable->OnReceiveUpgrade(record.title, record);
  }
  // Redraws after the record has its new value and cost.
  Show();
}

void SampleUpgradeButton::Show() {
  const MoneyManager* money = MoneyManager::Instance();
  const bool affordable = money && money->HasEnoughBudget(static_cast<float>(record.cost));
  if (valueText) valueText->SetText(engine::ShortestText(record.value));
  if (costText) costText->SetText(std::to_string(record.cost) + " <sprite=0>");
  if (panelVisual) panelVisual->SetSprite(affordable ? enableSprite : disableSprite);
}

}  // namespace scene::kit
