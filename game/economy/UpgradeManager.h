#pragma once
#include <map>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/Channel.h"
#include "game/core/EventManager.h"
#include "game/core/LazySingleton.h"
#include "game/data/UpgradeTypes.h"

namespace engine::ui {
class RectTransform;
}

class Upgrade;

// The bottom panel of upgrade buttons: registers the buttons by type at creation, answers
// what an upgrade is worth at its level, turns every purchase into OnSomethingUpgrade with
// its sound, re-validates the buttons on each change of the balance, shows the Merge
// button only while a merge is possible, and slides the panel in and out.
class UpgradeManager : public UpgradeSystem::Scripts::Utilities::Singleton<UpgradeManager> {
 public:
  // Set in the scene.
  engine::Ref<engine::Node> mergeUpgradeObject;
  float panelTargetYValue = 220.0f;
  engine::Ref<engine::ui::RectTransform> canvas;

  // The panel's vertical position when hidden.
  static constexpr float kHiddenY = -500.0f;
  static constexpr float kSlideDuration = 0.75f;

  // A purchase: its type and the button that sold it.
  static inline Channel<UpgradeTypes, Upgrade*> OnSomethingUpgrade{"UpgradeManager.OnSomethingUpgrade"};

  // Slides the panel in (true) or out (false); the visibility changes when the slide ends.
  void SetVisibility(bool status);
  bool IsVisible() const { return _visibility; }
  // Whether the weld system last reported that a merge would succeed; false until its first
  // report, which comes with the layout it builds on its first frame.
  bool IsMergePossible() const { return _mergePossible; }

  // InitValue + ValueUpgradeFactor x level (minus it when negative) of the type's button;
  // 0, with a warning, when no button of the type is registered.
  float GetUpgradeValue(UpgradeTypes _upgradeType, bool _isNegativeUpdate) const;
  // The registered button's level; 0, with a warning, when there is none.
  int GetUpgradeLevel(UpgradeTypes _upgradeType) const;
  // The registered button of the type, or null.
  Upgrade* GetUpgrade(UpgradeTypes _upgradeType) const;

 protected:
  void OnCreate() override;
  void OnEnable() override { Subscribe(); }
  void OnDisable() override { UnSubscribe(); }

 private:
  void Subscribe();
  void UnSubscribe();
  void OnUpgradeAction(UpgradeTypes type, Upgrade* button);
  void OnCompleteUpgradeAction();
  void OnFanSystemUpdated(const Payload& payload);
  const Upgrade* Registered(UpgradeTypes type, const char* asking) const;

  std::map<UpgradeTypes, engine::Ref<Upgrade>> _upgrades;
  engine::TweenHandle _visibilityAnimation;
  bool _visibility = false;
  bool _mergePossible = false;
};
