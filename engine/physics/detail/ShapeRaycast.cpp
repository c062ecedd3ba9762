/*
 * The solid casts first settle an origin inside the shape through StartInside, then find the entry
 * distance, and let Finish apply the limit and fill in the distance and point. Normals are worked
 * out per shape, from the face entered or from the hit point's offset to the core. The mesh cast
 * keeps the nearest of its triangles' hits. InverseDirection serves the separate bounds test in
 * the header, and is meant to be computed once per cast and reused for every box.
 */
#include "engine/physics/detail/ShapeRaycast.h"

#include <cmath>
#include <limits>

#include <glm/gtx/intersect.hpp>

#include "engine/physics/detail/ClosestPoint.h"
#include "engine/physics/detail/RayEntry.h"

namespace engine {
namespace {

// An origin inside has no surface point to take a normal from, so the reversed direction stands in
// for it.
bool StartInside(const Vector3& origin, const Vector3& direction, ShapeHit& hit) {
  hit = {0.0f, origin, -direction};
  return true;
}

// A hit at exactly maxDistance counts. The normal is left to the caller, and on failure nothing is
// written.
bool Finish(float t, const Vector3& origin, const Vector3& direction, float maxDistance, ShapeHit& hit) {
  if (t > maxDistance) return false;
  hit.distance = t;
  hit.point = origin + t * direction;
  return true;
}

}  // namespace

bool RaycastBox(const BoxShape& box, const Vector3& origin, const Vector3& direction, float maxDistance,
                ShapeHit& hit) {
  const glm::mat3 toLocal = glm::transpose(box.axes);
  const Vector3 o = toLocal * (origin - box.center);
  // A rotation keeps the direction's length, so the distance found in the box's frame is also the
  // world distance.
  const Vector3 d = toLocal * direction;
  float t;
  int axis;
  if (!EnterSlabs(o, d, box.halfExtents, maxDistance, t, axis)) return false;
  // This has to come before the normal, since -1 is no valid index into the axes. An origin on a
  // face with the ray heading inwards also ends here.
  if (axis < 0) return StartInside(origin, direction, hit);
  hit.normal = box.axes[axis] * (d[axis] > 0.0f ? -1.0f : 1.0f);
  return Finish(t, origin, direction, maxDistance, hit);
}

bool RaycastSphere(const SphereShape& sphere, const Vector3& origin, const Vector3& direction, float maxDistance,
                   ShapeHit& hit) {
  const Vector3 m = origin - sphere.center;
  // EnterSphere would accept an inside origin too, but the normal below would then point from the
  // centre to the origin, or be undefined at the centre itself.
  if (glm::dot(m, m) <= sphere.radius * sphere.radius) return StartInside(origin, direction, hit);
  float t;
  if (!EnterSphere(origin, direction, sphere.center, sphere.radius, t)) return false;
  if (!Finish(t, origin, direction, maxDistance, hit)) return false;
  hit.normal = glm::normalize(hit.point - sphere.center);
  return true;
}

bool RaycastCapsule(const CapsuleShape& capsule, const Vector3& origin, const Vector3& direction, float maxDistance,
                    ShapeHit& hit) {
  const Vector3 core = ClosestPointOnSegment(capsule.a, capsule.b, origin);
  if (glm::dot(origin - core, origin - core) <= capsule.radius * capsule.radius) {
    return StartInside(origin, direction, hit);
  }
  float t;
  if (!EnterCapsule(origin, direction, capsule.a, capsule.b, capsule.radius, t)) return false;
  if (!Finish(t, origin, direction, maxDistance, hit)) return false;
  // One formula covers both parts: beside the segment the nearest core point gives a normal square
  // to the axis, and past an end it gives the end sphere's normal.
  hit.normal = glm::normalize(hit.point - ClosestPointOnSegment(capsule.a, capsule.b, hit.point));
  return true;
}

// The side of the cylinder or the cap facing the origin, whichever the ray enters first.
bool RaycastCylinder(const CylinderShape& cylinder, const Vector3& origin, const Vector3& direction,
                     float maxDistance, ShapeHit& hit) {
  const Vector3& axis = cylinder.axis;
  const Vector3 m = origin - cylinder.center;
  const float along = glm::dot(m, axis);
  const Vector3 across = m - along * axis;
  const float rr = cylinder.radius * cylinder.radius;
  const float h = cylinder.halfHeight;
  if (std::fabs(along) <= h && glm::dot(across, across) <= rr) return StartInside(origin, direction, hit);

  float best = std::numeric_limits<float>::infinity();
  float t;
  const float speedAlong = glm::dot(direction, axis);
  // An origin above a cap but within the radius gets a negative t from the tube, and an entry past
  // either cap plane isn't on the side, so both are left to the cap test.
  if (EnterTube(origin, direction, cylinder.center, axis, cylinder.radius, t) && t >= 0.0f &&
      std::fabs(along + t * speedAlong) <= h) {
    best = t;
    const Vector3 acrossAtHit = across + t * (direction - speedAlong * axis);
    hit.normal = acrossAtHit;
  }
  // An origin between the two cap planes can only come in through the side, so side stays 0 and no
  // cap is tried.
  const float side = along > h ? 1.0f : (along < -h ? -1.0f : 0.0f);
  if (side != 0.0f && speedAlong * side < 0.0f) {
    // With h = 1, along = 3 and speedAlong = -0.5, the cap plane is reached at (1 - 3) / -0.5 = 4.
    t = (side * h - along) / speedAlong;
    const Vector3 acrossAtHit = across + t * (direction - speedAlong * axis);
    if (t < best && glm::dot(acrossAtHit, acrossAtHit) <= rr) {
      best = t;
      hit.normal = axis * side;
    }
  }
  if (!(best < std::numeric_limits<float>::infinity())) return false;
  if (!Finish(best, origin, direction, maxDistance, hit)) return false;
  // The side's normal still has about the length of the radius, so it is scaled here, once the hit
  // has been accepted.
  hit.normal = glm::normalize(hit.normal);
  return true;
}

bool RaycastTriangle(const Triangle& tri, const Vector3& origin, const Vector3& direction, float maxDistance,
                     ShapeHit& hit) {
  glm::vec2 barycentric;
  float t;
  if (!glm::intersectRayTriangle(origin, direction, tri.a, tri.b, tri.c, barycentric, t)) return false;
  // The triangle's plane may be met behind the origin, which shows as a negative t.
  if (t < 0.0f || !Finish(t, origin, direction, maxDistance, hit)) return false;
  const Vector3 normal = glm::normalize(glm::cross(tri.b - tri.a, tri.c - tri.a));
  // The winding decides which way the cross product points, so it is flipped when it runs along
  // with the ray.
  hit.normal = glm::dot(normal, direction) > 0.0f ? -normal : normal;
  return true;
}

bool RaycastMesh(const MeshShape& mesh, const Vector3& origin, const Vector3& direction, float maxDistance,
                 ShapeHit& hit) {
  bool found = false;
  for (const Triangle& t : mesh.triangles) {
    ShapeHit candidate;
    if (!RaycastTriangle(t, origin, direction, maxDistance, candidate)) continue;
    if (!found || candidate.distance < hit.distance) {
      hit = candidate;
      // Lowering the limit lets Finish reject farther triangles early. One at an equal distance
      // still passes it but fails the strict comparison, so the first in the list wins.
      maxDistance = candidate.distance;
      found = true;
    }
  }
  return found;
}

Vector3 InverseDirection(const Vector3& direction) {
  Vector3 inverse;
  for (int i = 0; i < 3; ++i) {
    const float d = direction[i];
    // For a slab from -1 to 1, an origin at 0 gives -1e30 to 1e30, which limits nothing, while an
    // origin at 3 gives -4e30 to -2e30, which ends before 0 and fails the test.
    inverse[i] = d == 0.0f ? 1e30f : 1.0f / d;
  }
  return inverse;
}

}  // namespace engine
