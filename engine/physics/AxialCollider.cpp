#include "engine/physics/AxialCollider.h"

#include <algorithm>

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

void AxialCollider::SetDirection(int direction) {
  direction_ = std::clamp(direction, 0, 2);
  ShapeChanged();
}

}  // namespace engine
