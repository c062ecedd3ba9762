#include "engine/physics/PhysicsWorld.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/ShapeRaycast.h"

namespace engine {

void PhysicsWorld::Add(Collider& collider) {
  if (collider.world_ == this) return;
  collider.world_ = this;
  collider.slot_ = entries_.size();
  entries_.push_back({0, Aabb{}, &collider.node(), &collider, true});
}

// Removal keeps the order of the others, which decides ties.
void PhysicsWorld::Remove(Collider& collider) {
  if (collider.world_ != this) return;
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(collider.slot_));
  for (std::size_t i = collider.slot_; i < entries_.size(); ++i) entries_[i].collider->slot_ = i;
  collider.world_ = nullptr;
}

void PhysicsWorld::ShapeChanged(const Collider& collider) { entries_[collider.slot_].stale = true; }

void PhysicsWorld::Refresh(Entry& entry, std::uint64_t version) {
  entry.collider->Rebuild(version);
  entry.version = version;
  entry.bounds = entry.collider->bounds_;
  entry.stale = false;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask) {
  return Cast(origin, 0.0f, direction, hit, maxDistance, layerMask);
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, std::uint32_t layerMask) {
  if (!(radius >= 0.0f)) return false;
  return Cast(origin, radius, direction, hit, maxDistance, layerMask);
}

void PhysicsWorld::FollowMovedNodes() {
  // Poses are compared only when some node has moved since the last query.
  const std::uint64_t stamp = Node::latestPoseStamp();
  if (stamp == seenPoseStamp_) return;
  for (Entry& entry : entries_) {
    const std::uint64_t version = entry.node->poseVersion();
    if (entry.stale || version != entry.version) Refresh(entry, version);
  }
  seenPoseStamp_ = stamp;
}

bool PhysicsWorld::Cast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                        float maxDistance, std::uint32_t layerMask) {
  const float length = glm::length(direction);
  if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance >= 0.0f)) return false;
  const Vector3 unit = direction / length;
  const Vector3 inverse = InverseDirection(unit);
  FollowMovedNodes();
  Collider* nearest = nullptr;
  ShapeHit best;
  for (Entry& entry : entries_) {
    if ((layerMask >> entry.node->layer() & 1u) == 0) continue;
    if (entry.stale) Refresh(entry, entry.node->poseVersion());
    if (!CastTouchesBounds(entry.bounds, origin, inverse, radius, maxDistance)) continue;
    Collider& collider = *entry.collider;
    ShapeHit candidate;
    const bool touched = radius > 0.0f ? collider.SphereCastShape(origin, radius, unit, maxDistance, candidate)
                                       : collider.RaycastShape(origin, unit, maxDistance, candidate);
    if (!touched || (nearest && candidate.distance >= best.distance)) continue;
    nearest = &collider;
    best = candidate;
    maxDistance = candidate.distance;
  }
  if (!nearest) return false;
  hit = {nearest, best.point, best.normal, best.distance};
  return true;
}

}  // namespace engine
