/*
 * Holds a local-space sphere, calls ShapeChanged after each edit, and builds the world sphere from
 * the node's matrix.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void SphereCollider::BuildShape(const Matrix4& localToWorld, WorldShape& shape) const {
  // With scales 1, 2 and 3, a radius of 0.5 becomes 1.5.
  const float scale = std::max({AxisScale(localToWorld, 0), AxisScale(localToWorld, 1), AxisScale(localToWorld, 2)});
  shape = SphereShape{Vector3(localToWorld * Vector4(center_, 1.0f)), std::fabs(radius_) * scale};
}

}  // namespace engine
