#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ClosestPoint.h"
#include "engine/physics/ShapeRaycast.h"
#include "engine/physics/ShapeSphereCast.h"

namespace engine {

CapsuleCollider::CapsuleCollider(const Vector3& center, float radius, float height, int direction)
    : AxialCollider(center, radius, height, direction) {}

Aabb CapsuleCollider::Build(const Matrix4& localToWorld) {
  const int a = direction_;
  const float across = std::max(AxisScale(localToWorld, (a + 1) % 3), AxisScale(localToWorld, (a + 2) % 3));
  world_.radius = std::fabs(radius_) * across;
  const float halfHeight = std::max(0.5f * std::fabs(height_) * AxisScale(localToWorld, a), world_.radius);
  const Vector3 centre = Vector3(localToWorld * Vector4(center_, 1.0f));
  const Vector3 half = WorldAxes()[a] * (halfHeight - world_.radius);
  world_.a = centre - half;
  world_.b = centre + half;
  return {glm::min(world_.a, world_.b) - world_.radius, glm::max(world_.a, world_.b) + world_.radius};
}

bool CapsuleCollider::RaycastShape(const Vector3& origin, const Vector3& direction, float maxDistance,
                                   ShapeHit& hit) const {
  return RaycastCapsule(world_, origin, direction, maxDistance, hit);
}

bool CapsuleCollider::SphereCastShape(const Vector3& origin, float radius, const Vector3& direction,
                                      float maxDistance, ShapeHit& hit) const {
  return SphereCastCapsule(world_, origin, radius, direction, maxDistance, hit);
}

Vector3 CapsuleCollider::ClosestPointOnShape(const Vector3& p) const { return engine::ClosestPoint(world_, p); }

}  // namespace engine
