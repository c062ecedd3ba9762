#pragma once
#include "engine/core/Node.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// Tweens of a node's pose. Each has the node as its target (Tweens::Kill(&node) stops it)
// and dies, completing nothing, when the node is destroyed. Start values are read when the
// tween starts. The ease is the default OutQuad unless set.

// Local position, or world position.
TweenHandle TweenLocalPosition(Node& node, const Vector3& end, float duration);
TweenHandle TweenPosition(Node& node, const Vector3& end, float duration);
// Local Euler angles in degrees, each angle turning the short way round (350 to 10 passes
// through 0); at the end the angles are exactly `endDegrees`.
TweenHandle TweenLocalRotation(Node& node, const Vector3& endDegrees, float duration);
// Local scale: all three axes, or one axis (0 x, 1 y, 2 z) leaving the others as they are.
TweenHandle TweenLocalScale(Node& node, const Vector3& end, float duration);
TweenHandle TweenLocalScaleAxis(Node& node, int axis, float end, float duration);

}  // namespace engine
