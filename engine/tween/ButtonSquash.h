#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// The press of the button on the same node, felt: at every press the node squashes (wider
// and flatter), springs back past its shape and settles, a punch of its scale
// (TweenPunchScale) around the scale it had when this component was made. A press during a
// squash starts it again from that scale. Needs the button on its node when it is made.
class ButtonSquash : public Component {
 public:
  static constexpr float kDuration = 0.22f;
  static inline const Vector3 kSquash{0.10f, -0.12f, 0.0f};

  // Plays the squash; the button's press calls it.
  void Squash();

 protected:
  void OnCreate() override;

 private:
  Vector3 rest_{1.0f};
  TweenHandle squash_;
};

}  // namespace engine
