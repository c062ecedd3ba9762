/*
 * Builds tweens of a node's pose by handing Tweens a getter, a setter, an end value and a
 * duration. Most animate a pose property directly; the single-axis and punch scales go through
 * small lambdas that write the whole scale.
 */
#include "engine/tween/NodeTweens.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/tween/Tweens.h"

namespace engine {

TweenHandle TweenLocalPosition(Node& node, const Vector3& end, float duration) {
  return Tweens::ToMember(node, &Node::localPosition, &Node::SetLocalPosition, end, duration);
}

TweenHandle TweenPosition(Node& node, const Vector3& end, float duration) {
  return Tweens::ToMember(node, &Node::position, &Node::SetPosition, end, duration);
}

TweenHandle TweenLocalRotation(Node& node, const Vector3& endDegrees, float duration) {
  return Tweens::ToMemberAngles(node, &Node::localEulerAngles, &Node::SetLocalEulerAngles, endDegrees, duration);
}

TweenHandle TweenLocalScale(Node& node, const Vector3& end, float duration) {
  return Tweens::ToMember(node, &Node::localScale, &Node::SetLocalScale, end, duration);
}

TweenHandle TweenLocalScaleAxis(Node& node, int axis, float end, float duration) {
  assert(axis >= 0 && axis < 3);
  return Tweens::ToMember(
      node, [axis](const Node& n) { return n.localScale()[axis]; },
      [axis](Node& n, float value) {
        // Read again at every write, so changes made meanwhile to the other two axes survive.
        Vector3 scale = n.localScale();
        scale[axis] = value;
        n.SetLocalScale(scale);
      },
      end, duration);
}

// Swings to about 0.83 at t = 1/6, -0.5 at 1/2 and 0.17 at 5/6. The factor 1 - u is exactly 0 at
// the end, whatever rounding the sine has.
float PunchShape(float t) {
  const float u = std::clamp(t, 0.0f, 1.0f);
  return (1.0f - u) * std::sin(3.0f * math::kPi * u);
}

TweenHandle TweenPunchScale(Node& node, const Vector3& rest, const Vector3& punch, float duration) {
  // What is tweened is the time fraction itself, from 0 to 1; the setter turns it into a scale.
  return Tweens::ToMember(
             node, [](const Node&) { return 0.0f; },
             [rest, punch](Node& n, float t) { n.SetLocalScale(rest + punch * PunchShape(t)); }, 1.0f, duration)
      .SetEase(Ease::Linear);
}

}  // namespace engine
