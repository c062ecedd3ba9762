#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ClosestPoint.h"
#include "engine/physics/ShapeRaycast.h"
#include "engine/physics/ShapeSphereCast.h"

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

Aabb SphereCollider::Build(const Matrix4& localToWorld) {
  const float scale = std::max({AxisScale(localToWorld, 0), AxisScale(localToWorld, 1), AxisScale(localToWorld, 2)});
  world_.center = Vector3(localToWorld * Vector4(center_, 1.0f));
  world_.radius = std::fabs(radius_) * scale;
  return {world_.center - world_.radius, world_.center + world_.radius};
}

bool SphereCollider::RaycastShape(const Vector3& origin, const Vector3& direction, float maxDistance,
                                  ShapeHit& hit) const {
  return RaycastSphere(world_, origin, direction, maxDistance, hit);
}

bool SphereCollider::SphereCastShape(const Vector3& origin, float radius, const Vector3& direction,
                                     float maxDistance, ShapeHit& hit) const {
  return SphereCastSphere(world_, origin, radius, direction, maxDistance, hit);
}

Vector3 SphereCollider::ClosestPointOnShape(const Vector3& p) const { return engine::ClosestPoint(world_, p); }

}  // namespace engine
