#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Shapes.h"

namespace engine {

class Collider;

// The engine's one physics world: the active colliders and the queries over them.
// Reached through Engine::Current().Service<PhysicsWorld>(); Physics has the static calls.
//
// A query normalises its direction (a zero or non-finite direction hits nothing) and returns
// the nearest hit within maxDistance (included); on a tie the collider that became active
// first wins. Nothing is allocated per query.
//
// Nodes do not announce pose changes, so a query walks every collider on the mask and
// compares its node's pose version with the one its world data were built at, rebuilding
// those that moved; then it tests the cast against the collider's bounds, and the exact
// shape only when the bounds are touched. The versions and bounds sit in one array beside
// the colliders, so the walk reads little besides the nodes themselves.
class PhysicsWorld : public EngineService {
 public:
  explicit PhysicsWorld(Engine&) {}

  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
               std::uint32_t layerMask);
  // A radius of 0 casts a ray; a negative radius hits nothing.
  bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit, float maxDistance,
                  std::uint32_t layerMask);

  std::size_t colliderCount() const { return entries_.size(); }
  // The active colliders, in the order they became active (index below colliderCount()).
  Collider& collider(std::size_t index) const { return *entries_[index].collider; }

 private:
  friend class Collider;

  struct Entry {
    std::uint64_t version;
    Aabb bounds;
    Node* node;
    Collider* collider;
    bool stale;
  };

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void ShapeChanged(const Collider& collider);
  bool Cast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit, float maxDistance,
            std::uint32_t layerMask);
  static void Refresh(Entry& entry, std::uint64_t version);
  void FollowMovedNodes();
  void SortByLayer();

  std::vector<Entry> entries_;
  std::uint64_t seenPoseStamp_ = 0;
  // Entry indices by layer, in entry order, so a query walks only the layers of its mask.
  std::array<std::vector<std::size_t>, 32> byLayer_;
  bool layersSorted_ = false;
  std::uint64_t seenLayerStamp_ = 0;
};

}  // namespace engine
