#pragma once
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/core/Payload.h"

// The sell hint: the first time the tank is full, a hint points at the Sell button until
// the water is sold. It comes up once over all runs: the store keeps how often it was
// shown, written the moment it shows, as the tap-on-crack tutorial keeps its count.
class SellTutorial : public engine::Component {
 public:
  static constexpr const char* kCountKey = "CurrentSellTutorialCount";
  static constexpr int kMaxCount = 1;

  // Set in the scene: the hint, beside the Sell button.
  engine::Ref<engine::Node> hintObject;

  bool isShown() const { return hintObject && hintObject->activeSelf(); }

  void OnSendCurrentWaterFillAmount(const Payload& payload);
  void OnWaterStartsEmptying(const Payload& payload);

 protected:
  void OnEnable() override { Subscribe(true); }
  void OnDisable() override { Subscribe(false); }
  void OnStart() override;

 private:
  void Subscribe(bool on);
  void Show(bool shown);

  int shownCount_ = 0;
};
