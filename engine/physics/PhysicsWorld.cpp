#include "engine/physics/PhysicsWorld.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/ShapeQueries.h"
#include "engine/physics/ShapeRaycast.h"

namespace engine {

void PhysicsWorld::Add(Collider& collider) {
  if (collider.world_ == this) return;
  collider.world_ = this;
  collider.slot_ = entries_.size();
  entries_.push_back({0, Aabb{}, &collider.node(), &collider, true});
  layersSorted_ = false;
}

// Removal keeps the order of the others, which decides ties.
void PhysicsWorld::Remove(Collider& collider) {
  if (collider.world_ != this) return;
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(collider.slot_));
  for (std::size_t i = collider.slot_; i < entries_.size(); ++i) entries_[i].collider->slot_ = i;
  collider.world_ = nullptr;
  layersSorted_ = false;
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

void PhysicsWorld::SortByLayer() {
  const std::uint64_t stamp = Node::latestLayerStamp();
  if (layersSorted_ && stamp == seenLayerStamp_) return;
  for (auto& list : byLayer_) list.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    byLayer_[static_cast<std::size_t>(entries_[i].node->layer())].push_back(i);
  }
  layersSorted_ = true;
  seenLayerStamp_ = stamp;
}

bool PhysicsWorld::Cast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                        float maxDistance, std::uint32_t layerMask) {
  const float length = glm::length(direction);
  if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance >= 0.0f)) return false;
  const Vector3 unit = direction / length;
  const Vector3 inverse = InverseDirection(unit);
  FollowMovedNodes();
  SortByLayer();
  Collider* nearest = nullptr;
  std::size_t nearestIndex = 0;
  ShapeHit best;
  for (std::size_t layer = 0; layer < byLayer_.size(); ++layer) {
    if ((layerMask >> layer & 1u) == 0) continue;
    for (const std::size_t index : byLayer_[layer]) {
      Entry& entry = entries_[index];
      if (entry.stale) Refresh(entry, entry.node->poseVersion());
      if (!CastTouchesBounds(entry.bounds, origin, inverse, radius, maxDistance)) continue;
      Collider& collider = *entry.collider;
      ShapeHit candidate;
      const bool touched = radius > 0.0f
                               ? SphereCastShape(collider.shape_, origin, radius, unit, maxDistance, candidate)
                               : RaycastShape(collider.shape_, origin, unit, maxDistance, candidate);
      if (!touched) continue;
      // The nearest wins; of equally near ones, the one that became active first.
      const bool farther = candidate.distance > best.distance ||
                           (candidate.distance == best.distance && index > nearestIndex);
      if (nearest && farther) continue;
      nearest = &collider;
      nearestIndex = index;
      best = candidate;
      maxDistance = candidate.distance;
    }
  }
  if (!nearest) return false;
  hit = {nearest, best.point, best.normal, best.distance};
  return true;
}

}  // namespace engine
