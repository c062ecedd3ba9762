/*
 * Holds the settings shared by shapes along a local axis and turns them into a world cylinder;
 * each setter ends in ShapeChanged, so the next query rebuilds.
 */
#include "engine/physics/AxialCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

AxialCollider::AxialCollider(const Vector3& center, float radius, float height, int direction)
    : center_(center), radius_(radius), height_(height), direction_(std::clamp(direction, 0, 2)) {}

void AxialCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void AxialCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void AxialCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

CylinderShape AxialCollider::WorldCylinder(const Matrix4& localToWorld) const {
  const int a = direction_;
  // For direction 1 and column lengths (2, 1, 3), axes 2 and 0 are compared and the radius is
  // multiplied by 3.
  const float across = std::max(AxisScale(localToWorld, (a + 1) % 3), AxisScale(localToWorld, (a + 2) % 3));
  return {Vector3(localToWorld * Vector4(center_, 1.0f)), WorldAxes()[a],
          0.5f * std::fabs(height_) * AxisScale(localToWorld, a), std::fabs(radius_) * across};
}

}  // namespace engine
