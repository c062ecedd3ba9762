/*
 * Keeps a map from upgrade type to button, filled at creation, and answers values and levels from
 * the registered button at the time of asking, so no copy can go stale. A purchase comes in
 * through a button's OnUpgrade, goes out as OnSomethingUpgrade, is sounded, and ends with the
 * registered buttons being validated again; a change of the balance runs that last step alone.
 * Subscribe walks the map, so the registration has to come before it.
 */
#include "game/economy/UpgradeManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/Upgrade.h"
#include "game/flow/AudioManager.h"
#include "game/flow/SoundTypes.h"

// Every button active at this moment is registered under its type; the first of a type
// keeps its place.
void UpgradeManager::OnCreate() {
  for (Upgrade* button : node().GetComponentsInChildren<Upgrade>(false)) {
    if (!button->enabled()) continue;
    // GetUpgradeValue dereferences upgradeData without a test, so a button without data must not
    // get into the map.
    if (!button->upgradeData) {
      engine::Log::Warning("UpgradeManager: the button on '" + button->node().name() + "' has no upgrade data");
      continue;
    }
    const UpgradeTypes type = button->type();
    // emplace would keep the first button as well, but silently; the test is what gives the
    // warning.
    if (_upgrades.contains(type)) {
      engine::Log::Warning(std::string("UpgradeManager: a second ") + UpgradeTypesName(type) + " button on '" +
                           button->node().name() + "' is ignored; the first one stays registered");
      continue;
    }
    _upgrades.emplace(type, engine::Ref<Upgrade>(button));
  }
}

void UpgradeManager::Subscribe() {
  for (auto& [type, button] : _upgrades) {
    if (button) button->OnUpgrade.Subscribe<&UpgradeManager::OnUpgradeAction>(this);
  }
  MoneyManager::OnMoneyChanged.Subscribe<&UpgradeManager::OnCompleteUpgradeAction>(this);
  EventManager::OnWeldSystemUpdated.Subscribe<&UpgradeManager::OnFanSystemUpdated>(this);
}

// Mirrors Subscribe: a subscription added there needs its removal here, or the channel keeps
// calling a disabled manager.
void UpgradeManager::UnSubscribe() {
  for (auto& [type, button] : _upgrades) {
    if (button) button->OnUpgrade.Unsubscribe<&UpgradeManager::OnUpgradeAction>(this);
  }
  MoneyManager::OnMoneyChanged.Unsubscribe<&UpgradeManager::OnCompleteUpgradeAction>(this);
  EventManager::OnWeldSystemUpdated.Unsubscribe<&UpgradeManager::OnFanSystemUpdated>(this);
}

void UpgradeManager::SetVisibility(bool status) {
  if (status == _visibility) return;
  _visibilityAnimation.Kill(false);
  if (!canvas) return;
  const float target = status ? panelTargetYValue : kHiddenY;
  // The two callbacks hold their own copy of the reference and test it at each step, so a panel
  // that goes away during the slide is skipped. The slide drives y alone; x is read back and kept.
  engine::Ref<engine::ui::RectTransform> panel = canvas;
  _visibilityAnimation =
      engine::Tweens::To([panel] { return panel ? panel->anchoredPosition().y : 0.0f; },
                         [panel](float y) {
                           if (panel) panel->SetAnchoredPosition({panel->anchoredPosition().x, y});
                         },
                         target, kSlideDuration)
          .SetEase(engine::Ease::OutExpo)
          .SetLink(*this)
          .OnComplete([this, status] { _visibility = status; });
}

// The lookup shared by the two number getters. It adds the warning that GetUpgrade leaves out, and
// `asking` serves just to name the caller in it.
const Upgrade* UpgradeManager::Registered(UpgradeTypes type, const char* asking) const {
  const Upgrade* button = GetUpgrade(type);
  if (!button) {
    engine::Log::Warning(std::string("UpgradeManager: ") + asking + " asked for " + UpgradeTypesName(type) +
                         ", which has no button; answering 0");
  }
  return button;
}

Upgrade* UpgradeManager::GetUpgrade(UpgradeTypes type) const {
  const auto found = _upgrades.find(type);
  return found == _upgrades.end() ? nullptr : found->second.get();
}

float UpgradeManager::GetUpgradeValue(UpgradeTypes _upgradeType, bool _isNegativeUpdate) const {
  const Upgrade* button = Registered(_upgradeType, "GetUpgradeValue");
  if (!button) return 0.0f;
  // With an InitValue of 10, a factor of 2 and level 3 the answer is 10 + 6 = 16, or 10 - 6 = 4
  // with the negative flag. The result is not clamped.
  const float sign = _isNegativeUpdate ? -1.0f : 1.0f;
  const UpgradeDataSO& data = *button->upgradeData;
  return data.InitValue() + sign * (data.ValueUpgradeFactor() * static_cast<float>(button->currUpgradeLevel));
}

int UpgradeManager::GetUpgradeLevel(UpgradeTypes _upgradeType) const {
  const Upgrade* button = Registered(_upgradeType, "GetUpgradeLevel");
  return button ? button->currUpgradeLevel : 0;
}

void UpgradeManager::OnUpgradeAction(UpgradeTypes type, Upgrade* button) {
  OnSomethingUpgrade.Raise(type, button);
  if (AudioManager* audio = AudioManager::Instance()) audio->Play(SoundTypes::OnUpgradeSelected);
  // The purchase's cost is on its way: what the rest can still buy counts it from now on.
  OnCompleteUpgradeAction();
}

// Runs as the handler of OnMoneyChanged and also directly from OnUpgradeAction, so
// ValidateContents has to bear being called more than once for one purchase.
void UpgradeManager::OnCompleteUpgradeAction() {
  for (auto& [type, button] : _upgrades) {
    if (button) button->ValidateContents();
  }
}

void UpgradeManager::OnFanSystemUpdated(const Payload& payload) {
  // The flag is the payload's second value. It is stored before the object is tested, so
  // IsMergePossible answers even when no merge object is set.
  _mergePossible = payload.GetBool(1);
  if (mergeUpgradeObject) mergeUpgradeObject->SetActive(_mergePossible);
}
