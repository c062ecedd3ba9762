#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenHandle.h"

class Upgrade;

namespace scene {

// How a press on an upgrade button feels, on the button's node; the scene binds the
// button's press to Press. A press that buys squashes the button, as any button squashes;
// a press that buys nothing on a button that shows grey (too dear, no room, MAX) wobbles it
// side to side about its middle, silently, as every refused press is. Without an upgrade (a
// slot's placeholder) every press is one that buys nothing.
//
// The feel is presentation only: the purchase and every rule of a refused press are the
// button's own (Upgrade::OnClickUpgrade), and nothing here is heard by the game.
class UpgradePressFeel : public engine::Component {
 public:
  engine::Ref<Upgrade> upgrade;

  static constexpr float kWobbleDuration = 0.3f;
  static constexpr float kWobbleDegrees = 8.0f;

  void Press();

 protected:
  void OnCreate() override;

 private:
  void Squash();
  void Wobble();
  // Ends the running squash or wobble where the button rests.
  void Settle();

  engine::Vector3 restScale_{1.0f};
  engine::Vector3 restAngles_{0.0f};
  engine::TweenHandle feel_;
};

}  // namespace scene
