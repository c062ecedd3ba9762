/*
 * Turns the live economy and screen objects into JSON parts of the state object. Each function
 * looks its managers up anew and keeps nothing between calls, so the result shows the moment of
 * the call. A missing manager gives null or an empty object, and a missing label or panel gives
 * empty text or false, so a half-built scene can still be described.
 */
#include "app/ScreenState.h"

#include "engine/core/SceneManager.h"
#include "engine/json/Json.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/Upgrade.h"
#include "game/economy/UpgradeManager.h"
#include "game/flow/SellTutorial.h"
#include "game/flow/UIManager.h"
#include "game/pools/TextIndicator.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// An unset label reads the same as a blank one: empty text.
std::string Text(const engine::Ref<engine::ui::RichTextLabel>& label) { return label ? label->text() : std::string(); }

// Asks for the node's own flag, whereas the upgrade buttons and indicators below are tested with
// activeInHierarchy.
bool Shown(const engine::Ref<engine::Node>& node) { return node && node->activeSelf(); }

}  // namespace

Json MoneyState() {
  MoneyManager* money = MoneyManager::Instance();
  if (!money) return nullptr;
  return {{"balance", engine::FloatForJson(money->currentMoney())}, {"label", Text(money->value)}};
}

Json UpgradesState() {
  Json out = Json::object();
  UpgradeManager* manager = UpgradeManager::Instance();
  if (!manager) return out;
  for (UpgradeTypes type : kAllUpgradeTypes) {
    const Upgrade* button = manager->GetUpgrade(type);
    // A type without a button gets no member at all, so a reader must allow for the key being
    // absent.
    if (!button) continue;
    out[UpgradeTypesName(type)] = {{"level", button->currUpgradeLevel},
                                   {"cost", button->currCost()},
                                   {"available", button->available()},
                                   {"moneyText", Text(button->moneyText)},
                                   {"levelText", Text(button->levelText)},
                                   {"active", button->node().activeInHierarchy()}};
  }
  return out;
}

Json UiState() {
  UIManager* ui = UIManager::Instance();
  if (!ui) return nullptr;
  UpgradeManager* upgrades = UpgradeManager::Instance();
  const bool merge = upgrades && upgrades->mergeUpgradeObject && upgrades->mergeUpgradeObject->activeSelf();
  // Zero stands for a missing manager or canvas as well as for a panel that really is at height 0.
  const float panelY = upgrades && upgrades->canvas ? upgrades->canvas->anchoredPosition().y : 0.0f;
  const SellTutorial* sell = engine::SceneManager::FindObjectOfType<SellTutorial>();
  return {{"levelText", Text(ui->levelText)},
          {"startPanel", Shown(ui->startPanel)},
          {"mainPanel", Shown(ui->mainPanel)},
          {"winPanel", Shown(ui->winPanel)},
          {"losePanel", Shown(ui->losePanel)},
          {"inputPanel", Shown(ui->inputPanel)},
          {"swipeTutorial", Shown(ui->swipeTutorialObject)},
          {"tapTutorial", Shown(ui->tapOnCrackTutorialObject)},
          {"mergeButton", merge},
          {"panelY", engine::FloatForJson(panelY)},
          {"sellTutorial", sell && sell->isShown()}};
}

Json IndicatorsState() {
  Json out = Json::array();
  for (const auto* indicator : engine::SceneManager::FindObjectsOfType<VornUtils::TextIndicator>(true)) {
    // Both tests must hold: the indicator's own state is Active and its node is active in the
    // hierarchy.
    if (indicator->activationState != ActivationStates::Active || !indicator->node().activeInHierarchy()) continue;
    out.push_back(Text(indicator->valueText));
  }
  return out;
}

}  // namespace app
