#include "engine/physics/CylinderCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ClosestPoint.h"
#include "engine/physics/ShapeRaycast.h"
#include "engine/physics/ShapeSphereCast.h"

namespace engine {

CylinderCollider::CylinderCollider(const Vector3& center, float radius, float height, int direction)
    : AxialCollider(center, radius, height, direction) {}

Aabb CylinderCollider::Build(const Matrix4& localToWorld) {
  const int a = direction_;
  const float across = std::max(AxisScale(localToWorld, (a + 1) % 3), AxisScale(localToWorld, (a + 2) % 3));
  world_.center = Vector3(localToWorld * Vector4(center_, 1.0f));
  world_.axis = WorldAxes()[a];
  world_.radius = std::fabs(radius_) * across;
  world_.halfHeight = 0.5f * std::fabs(height_) * AxisScale(localToWorld, a);
  // Each cap is a disc: along a world axis it reaches radius * sin(angle to that axis).
  Vector3 reach;
  for (int i = 0; i < 3; ++i) {
    const float u = world_.axis[i];
    reach[i] = std::fabs(u) * world_.halfHeight + world_.radius * std::sqrt(std::max(0.0f, 1.0f - u * u));
  }
  return {world_.center - reach, world_.center + reach};
}

bool CylinderCollider::RaycastShape(const Vector3& origin, const Vector3& direction, float maxDistance,
                                    ShapeHit& hit) const {
  return RaycastCylinder(world_, origin, direction, maxDistance, hit);
}

bool CylinderCollider::SphereCastShape(const Vector3& origin, float radius, const Vector3& direction,
                                       float maxDistance, ShapeHit& hit) const {
  return SphereCastCylinder(world_, origin, radius, direction, maxDistance, hit);
}

Vector3 CylinderCollider::ClosestPointOnShape(const Vector3& p) const { return engine::ClosestPoint(world_, p); }

}  // namespace engine
