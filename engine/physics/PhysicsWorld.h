#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/physics/detail/BoundsTree.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Shapes.h"

namespace engine {

class Collider;

// The engine's one physics world: the active colliders and the queries over them.
// An engine service (PhysicsWorld::Current() is the current engine's); Physics has the static calls.
//
// A query normalises its direction (a zero or non-finite direction hits nothing) and returns
// the nearest hit within maxDistance (included); on a tie the collider that became active
// first wins. Nothing is allocated per query.
//
// Colliders hear when their nodes move (PoseWatcher) and tell the world, which keeps a list
// of the changed ones and rebuilds just those before the next query that looks at their
// layers. The colliders are filed by layer, so a query looks only at the layers of its mask;
// a layer of many keeps a BoundsTree over their bounds, refitted when some of them moved and
// rebuilt when one came or went. The exact shape is tested only when the cast touches a
// collider's bounds.
class PhysicsWorld : public EngineService {
 public:
  explicit PhysicsWorld(Engine&) {}
  static PhysicsWorld& Current();

  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
               std::uint32_t layerMask);
  // A radius of 0 casts a ray; a negative radius hits nothing.
  bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit, float maxDistance,
                  std::uint32_t layerMask);

  std::size_t colliderCount() const { return colliders_.size(); }
  // The active colliders, in the order they became active (index below colliderCount()).
  Collider& collider(std::size_t index) const { return *colliders_[index]; }

 private:
  friend class Collider;

  // A layer's colliders in the order they became active, their bounds as of the last
  // rebuild, the tree over those once there are enough of them, and those that changed
  // since the last query of the layer.
  struct Layer {
    std::vector<Collider*> colliders;
    std::vector<Collider*> changed;
    std::vector<Aabb> bounds;
    BoundsTree tree;
    bool membersChanged = true;
    bool boundsChanged = true;
  };
  static constexpr std::size_t kTreeFrom = 8;

  void Add(Collider& collider);
  void Remove(Collider& collider);
  // The collider's shape or pose changed: it is rebuilt before the next query.
  void Changed(Collider& collider);
  bool Cast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit, float maxDistance,
            std::uint32_t layerMask);
  void RebuildChanged(Layer& layer);
  void FileByLayer();
  void Prepare(Layer& layer);

  std::vector<Collider*> colliders_;
  std::array<Layer, 32> layers_;
  std::uint64_t seenLayerStamp_ = 0;
};

}  // namespace engine
