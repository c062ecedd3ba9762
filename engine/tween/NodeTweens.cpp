#include "engine/tween/NodeTweens.h"

#include <cassert>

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
        Vector3 scale = n.localScale();
        scale[axis] = value;
        n.SetLocalScale(scale);
      },
      end, duration);
}

}  // namespace engine
