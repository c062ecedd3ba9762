/*
 * Keeps a box's center and size, calls ShapeChanged after each change and builds the world-space
 * box from the node's matrix.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
  size_ = size;
  ShapeChanged();
}

void BoxCollider::BuildShape(const Matrix4& localToWorld, WorldShape& shape) const {
  const Vector3 scale{AxisScale(localToWorld, 0), AxisScale(localToWorld, 1), AxisScale(localToWorld, 2)};
  // A size of -2 at axis scale 3 gives a half extent of 3.
  shape = BoxShape{Vector3(localToWorld * Vector4(center_, 1.0f)), WorldAxes(), 0.5f * glm::abs(size_) * scale};
}

}  // namespace engine
