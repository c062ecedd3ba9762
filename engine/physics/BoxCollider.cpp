#include "engine/physics/BoxCollider.h"

#include "engine/physics/ClosestPoint.h"
#include "engine/physics/ShapeRaycast.h"
#include "engine/physics/ShapeSphereCast.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
  size_ = size;
  ShapeChanged();
}

Aabb BoxCollider::Build(const Matrix4& localToWorld) {
  world_.center = Vector3(localToWorld * Vector4(center_, 1.0f));
  world_.axes = WorldAxes();
  const Vector3 scale{AxisScale(localToWorld, 0), AxisScale(localToWorld, 1), AxisScale(localToWorld, 2)};
  world_.halfExtents = 0.5f * glm::abs(size_) * scale;
  Vector3 reach(0.0f);
  for (int i = 0; i < 3; ++i) reach += glm::abs(world_.axes[i]) * world_.halfExtents[i];
  return {world_.center - reach, world_.center + reach};
}

bool BoxCollider::RaycastShape(const Vector3& origin, const Vector3& direction, float maxDistance,
                               ShapeHit& hit) const {
  return RaycastBox(world_, origin, direction, maxDistance, hit);
}

bool BoxCollider::SphereCastShape(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                                  ShapeHit& hit) const {
  return SphereCastBox(world_, origin, radius, direction, maxDistance, hit);
}

Vector3 BoxCollider::ClosestPointOnShape(const Vector3& p) const { return engine::ClosestPoint(world_, p); }

}  // namespace engine
