#pragma once
#include <cstdint>
#include <limits>

#include "engine/math/Ray.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// The physics queries of the current engine's world (see PhysicsWorld): the nearest hit
// along a ray or a swept sphere, triggers included, on the layers of the mask.
//
// A ray that starts inside a box, sphere, capsule or cylinder hits it at distance 0, at the
// origin, with the normal facing back along the ray; mesh colliders are two-sided surfaces.
// A sphere cast that starts overlapping a collider hits it at distance 0, at the collider's
// point nearest to the origin. Touching a surface counts as a hit.
class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, std::uint32_t layerMask = LayerMask::kEverything);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      std::uint32_t layerMask = LayerMask::kEverything);
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance = kInfinity, std::uint32_t layerMask = LayerMask::kEverything);
  static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kInfinity,
                         std::uint32_t layerMask = LayerMask::kEverything);
};

}  // namespace engine
