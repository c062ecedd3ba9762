/*
 * Forwards the static queries to the physics world of the engine that is current at the call. The
 * Ray overloads unpack origin and direction and go through the overloads taking them separately,
 * so both forms give the same answer.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask) {
  // On a miss the world returns false and leaves hit as it was.
  return PhysicsWorld::Current().Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, std::uint32_t layerMask) {
  return PhysicsWorld::Current().SphereCast(origin, radius, direction, hit, maxDistance,
                                                               layerMask);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, std::uint32_t layerMask) {
  return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask);
}

}  // namespace engine
