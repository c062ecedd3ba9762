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
// A punch of the local scale: out from `rest` by `punch`, back past it by less, and home,
// ending exactly at `rest` (a pressed button's squash, a counter's bump). The scale at
// fraction t of the time is rest + punch x PunchShape(t), on a linear clock whatever the
// ease; the rest is given, not read, so a punch started over a running one comes home.
TweenHandle TweenPunchScale(Node& node, const Vector3& rest, const Vector3& punch, float duration);
// (1 - t) x sin(3 pi t): 0 at both ends, a full swing out at the start, a smaller one back.
float PunchShape(float t);

}  // namespace engine
