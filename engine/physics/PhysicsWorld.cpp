/*
 * Finds the nearest active collider struck by a ray or a swept sphere. Colliders enter and leave
 * through Add and Remove, and Changed merely queues them on their layer. The work is done at the
 * next query: Cast has FileByLayer correct the layer lists, then Prepare bring each non-empty
 * layer of the mask up to date, and tests exactly the colliders whose bounds the cast touches.
 */
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/ShapeQueries.h"
#include "engine/physics/detail/ShapeRaycast.h"

namespace engine {

PhysicsWorld& PhysicsWorld::Current() { return Engine::Current().Service<PhysicsWorld>(); }

void PhysicsWorld::Add(Collider& collider) {
  if (collider.world_ == this) return;
  collider.world_ = this;
  collider.slot_ = colliders_.size();
  colliders_.push_back(&collider);
  Layer& layer = layers_[static_cast<std::size_t>(collider.node().layer())];
  layer.colliders.push_back(&collider);
  layer.membersChanged = true;
  collider.filedLayer_ = collider.node().layer();
  // Remove can leave this flag set. Changed would then return early and the collider would miss
  // its rebuild, so it is cleared first; filedLayer_ must also be set by then, as it picks the
  // list.
  collider.changeQueued_ = false;
  Changed(collider);
}

// Removal keeps the order of the others, which decides ties.
void PhysicsWorld::Remove(Collider& collider) {
  if (collider.world_ != this) return;
  Layer& layer = layers_[static_cast<std::size_t>(collider.filedLayer_)];
  // A collider's destructor also comes through here, so no list may keep its pointer.
  if (collider.changeQueued_) std::erase(layer.changed, &collider);
  std::erase(layer.colliders, &collider);
  layer.membersChanged = true;
  colliders_.erase(colliders_.begin() + static_cast<std::ptrdiff_t>(collider.slot_));
  // Slots must stay equal to list positions: removing slot 1 of four moves slots 2 and 3 to 1 and
  // 2.
  for (std::size_t i = collider.slot_; i < colliders_.size(); ++i) colliders_[i]->slot_ = i;
  collider.world_ = nullptr;
}

void PhysicsWorld::Changed(Collider& collider) {
  if (collider.changeQueued_) return;
  collider.changeQueued_ = true;
  layers_[static_cast<std::size_t>(collider.filedLayer_)].changed.push_back(&collider);
}

// Only the layers a query looks at are brought up to date: the others' changed colliders
// wait for a query of theirs (the welders move every frame, and no query in play looks at
// their layer).
void PhysicsWorld::RebuildChanged(Layer& layer) {
  if (layer.changed.empty()) return;
  for (Collider* collider : layer.changed) {
    // The flag stays set during Refresh, so a Changed call from within it returns early and cannot
    // grow the list being walked.
    collider->Refresh();
    collider->changeQueued_ = false;
  }
  layer.changed.clear();
  layer.boundsChanged = true;
}

// A layer change anywhere files every collider again, in the order they became active.
void PhysicsWorld::FileByLayer() {
  const std::uint64_t stamp = Node::latestLayerStamp();
  if (stamp == seenLayerStamp_) return;
  seenLayerStamp_ = stamp;
  bool moved = false;
  for (const Collider* collider : colliders_) moved = moved || collider->filedLayer_ != collider->node().layer();
  if (!moved) return;
  for (Layer& layer : layers_) {
    layer.colliders.clear();
    layer.changed.clear();
    layer.membersChanged = true;
  }
  for (Collider* collider : colliders_) {
    collider->filedLayer_ = collider->node().layer();
    Layer& layer = layers_[static_cast<std::size_t>(collider->filedLayer_)];
    layer.colliders.push_back(collider);
    // The changed lists were emptied above, so a collider still waiting for its rebuild is queued
    // again under its new layer.
    if (collider->changeQueued_) layer.changed.push_back(collider);
  }
}

void PhysicsWorld::Prepare(Layer& layer) {
  RebuildChanged(layer);
  if (!layer.membersChanged && !layer.boundsChanged) return;
  layer.bounds.resize(layer.colliders.size());
  // Bounds share the order of the colliders, so an index from the tree picks the right collider.
  for (std::size_t i = 0; i < layer.colliders.size(); ++i) layer.bounds[i] = layer.colliders[i]->bounds_;
  if (layer.colliders.size() < kTreeFrom) {
    // A few colliders are quicker walked than searched.
  } else if (layer.membersChanged) {
    // Tested before the refit because new members need a new tree. A layer going from 8 to 7 and
    // back to 8 skips the tree at 7, but Add sets membersChanged, so it is built afresh.
    layer.tree.Build(layer.bounds);
  } else {
    layer.tree.Refit(layer.bounds);
  }
  layer.membersChanged = false;
  layer.boundsChanged = false;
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

bool PhysicsWorld::Cast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                        float maxDistance, std::uint32_t layerMask) {
  const float length = glm::length(direction);
  // The negated comparisons also turn away NaN, while an infinite maxDistance passes.
  if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance >= 0.0f)) return false;
  const Vector3 unit = direction / length;
  const Vector3 inverse = InverseDirection(unit);
  FileByLayer();
  Collider* nearest = nullptr;
  ShapeHit best;
  const auto test = [&](Collider& collider) {
    ShapeHit candidate;
    const bool touched = radius > 0.0f
                             ? SphereCastShape(collider.shape_, origin, radius, unit, maxDistance, candidate)
                             : RaycastShape(collider.shape_, origin, unit, maxDistance, candidate);
    if (!touched) return;
    // The nearest wins; of equally near ones, the one that became active first.
    if (nearest && (candidate.distance > best.distance ||
                    (candidate.distance == best.distance && collider.slot_ > nearest->slot_))) {
      // Layers are visited by index, so a collider met later may have become active earlier; slot_
      // settles that across layers.
      return;
    }
    nearest = &collider;
    best = candidate;
    // After a hit at 5, later shapes are tested only up to 5; one at exactly 5 can still reach the
    // tie rule.
    maxDistance = candidate.distance;
  };
  for (std::size_t index = 0; index < layers_.size(); ++index) {
    // A mask of 5 looks at layers 0 and 2.
    if ((layerMask >> index & 1u) == 0) continue;
    Layer& layer = layers_[index];
    if (layer.colliders.empty()) continue;
    Prepare(layer);
    if (layer.colliders.size() >= kTreeFrom) {
      layer.tree.Cast(layer.bounds, origin, inverse, radius, maxDistance,
                      [&](std::uint32_t i) { test(*layer.colliders[i]); });
      continue;
    }
    for (std::size_t i = 0; i < layer.colliders.size(); ++i) {
      if (CastTouchesBounds(layer.bounds[i], origin, inverse, radius, maxDistance)) test(*layer.colliders[i]);
    }
  }
  if (!nearest) return false;
  hit = {nearest, best.point, best.normal, best.distance};
  return true;
}

}  // namespace engine
