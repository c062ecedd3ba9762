#include "scene/UpgradePressFeel.h"

#include "engine/core/Node.h"
#include "engine/math/Trig.h"
#include "engine/tween/ButtonSquash.h"
#include "engine/tween/Ease.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "game/economy/Upgrade.h"

namespace scene {
namespace {

// Two swings each way, dying down: 0 at both ends.
float WobbleShape(float t) { return (1.0f - t) * engine::math::Sin(4.0f * engine::math::kPi * t); }

}  // namespace

void UpgradePressFeel::OnCreate() {
  restScale_ = node().localScale();
  restAngles_ = node().localEulerAngles();
}

// Whether the press bought is read from the button's level, whatever its looks said: a grey
// button that could be bought after all (its room came back unseen) squashes like any other.
void UpgradePressFeel::Press() {
  if (!upgrade) {
    Wobble();
    return;
  }
  const bool grey = !upgrade->available();
  const int level = upgrade->currUpgradeLevel;
  upgrade->OnClickUpgrade();
  if (grey && upgrade->currUpgradeLevel == level) {
    Wobble();
  } else {
    Squash();
  }
}

void UpgradePressFeel::Settle() {
  feel_.Kill(false);
  node().SetLocalScale(restScale_);
  node().SetLocalEulerAngles(restAngles_);
}

void UpgradePressFeel::Squash() {
  Settle();
  feel_ = engine::TweenPunchScale(node(), restScale_, restScale_ * engine::ButtonSquash::kSquash,
                                  engine::ButtonSquash::kDuration);
}

void UpgradePressFeel::Wobble() {
  Settle();
  const engine::Vector3 rest = restAngles_;
  feel_ = engine::Tweens::ToMember(
              node(), [](const engine::Node&) { return 0.0f; },
              [rest](engine::Node& n, float t) {
                n.SetLocalEulerAngles(rest + engine::Vector3(0.0f, 0.0f, kWobbleDegrees * WobbleShape(t)));
              },
              1.0f, kWobbleDuration)
              .SetEase(engine::Ease::Linear);
}

}  // namespace scene
