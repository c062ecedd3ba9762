#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/ShapeQueries.h"

namespace engine {

Collider::~Collider() {
  if (world_) world_->Remove(*this);
  if (watching_) node().Unwatch(*this);
}

void Collider::OnEnable() { PhysicsWorld::Current().Add(*this); }

void Collider::OnDisable() {
  if (world_) world_->Remove(*this);
}

void Collider::ShapeChanged() {
  shapeChanged_ = true;
  if (world_) world_->Changed(*this);
}

void Collider::WorldPoseStale() {
  poseStale_ = true;
  if (world_) world_->Changed(*this);
}

const Aabb& Collider::worldBounds() {
  Refresh();
  return bounds_;
}

Vector3 Collider::ClosestPoint(const Vector3& p) {
  Refresh();
  return ClosestPointOnShape(shape_, p);
}

bool Collider::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, ShapeHit& hit) {
  Refresh();
  return RaycastShape(shape_, origin, direction, maxDistance, hit);
}

bool Collider::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                          ShapeHit& hit) {
  Refresh();
  return SphereCastShape(shape_, origin, radius, direction, maxDistance, hit);
}

// The world matrix is read on every build, so the node tells of the next move (PoseWatcher).
void Collider::Rebuild() {
  if (!watching_) {
    node().Watch(*this);
    watching_ = true;
  }
  shapeChanged_ = false;
  poseStale_ = false;
  BuildShape(node().localToWorldMatrix(), shape_);
  bounds_ = Bounds(shape_);
  if (bounds_.min.x > bounds_.max.x) return;  // nothing to hit
  // A hair of slack, so rounding in the bounds never drops a hit that grazes the shape.
  const Vector3 pad = 1e-5f * (Vector3(1.0f) + glm::abs(bounds_.max - bounds_.min));
  bounds_.min -= pad;
  bounds_.max += pad;
}

float Collider::AxisScale(const Matrix4& localToWorld, int axis) { return glm::length(Vector3(localToWorld[axis])); }

glm::mat3 Collider::WorldAxes() const { return glm::mat3_cast(node().rotation()); }

}  // namespace engine
