#pragma once
// The ray casts of each kind of shape.
#include "engine/physics/Shapes.h"

namespace engine {

// A ray with a unit direction against one world-space shape, up to maxDistance (included).
// A ray that starts inside a solid (box, sphere, capsule, cylinder) hits it at distance 0,
// at the origin, with the normal facing back along the ray. Triangles are two-sided: the
// normal faces the side the ray comes from.
bool RaycastBox(const BoxShape& box, const Vector3& origin, const Vector3& direction, float maxDistance,
                ShapeHit& hit);
bool RaycastSphere(const SphereShape& sphere, const Vector3& origin, const Vector3& direction, float maxDistance,
                   ShapeHit& hit);
bool RaycastCapsule(const CapsuleShape& capsule, const Vector3& origin, const Vector3& direction, float maxDistance,
                    ShapeHit& hit);
bool RaycastCylinder(const CylinderShape& cylinder, const Vector3& origin, const Vector3& direction,
                     float maxDistance, ShapeHit& hit);
bool RaycastTriangle(const Triangle& triangle, const Vector3& origin, const Vector3& direction, float maxDistance,
                     ShapeHit& hit);
// The nearest hit among the mesh's triangles.
bool RaycastMesh(const MeshShape& mesh, const Vector3& origin, const Vector3& direction, float maxDistance,
                 ShapeHit& hit);

// The broad test: whether a ray, or a sphere of that radius swept along it, can touch the
// box between 0 and maxDistance. inverseDirection comes from InverseDirection, whose finite
// stand-in for 1/0 keeps every product here free of 0 * inf. Inline: it runs for every
// collider of every query.
Vector3 InverseDirection(const Vector3& direction);

// The same test, also giving the distance where the cast enters the box.
inline bool CastEntersBounds(const Aabb& bounds, const Vector3& origin, const Vector3& inverseDirection,
                             float radius, float maxDistance, float& enter) {
  const Vector3 a = (bounds.min - radius - origin) * inverseDirection;
  const Vector3 b = (bounds.max + radius - origin) * inverseDirection;
  const Vector3 near = glm::min(a, b);
  const Vector3 far = glm::max(a, b);
  enter = glm::max(glm::max(near.x, near.y), glm::max(near.z, 0.0f));
  const float exit = glm::min(glm::min(far.x, far.y), glm::min(far.z, maxDistance));
  return enter <= exit;
}

inline bool CastTouchesBounds(const Aabb& bounds, const Vector3& origin, const Vector3& inverseDirection,
                              float radius, float maxDistance) {
  float enter;
  return CastEntersBounds(bounds, origin, inverseDirection, radius, maxDistance, enter);
}

}  // namespace engine
