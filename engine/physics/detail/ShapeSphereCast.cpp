#include "engine/physics/detail/ShapeSphereCast.h"

#include <bit>
#include <cmath>
#include <limits>

#include <glm/gtx/intersect.hpp>

#include "engine/physics/detail/ClosestPoint.h"
#include "engine/physics/detail/RayEntry.h"
#include "engine/physics/detail/ShapeRaycast.h"

namespace engine {
namespace {

constexpr float kNone = std::numeric_limits<float>::infinity();

// Reports the contact of a sweep whose centre stops at t: the shape's point nearest to
// that centre, and the normal from there to the centre.
template <class Shape>
bool Contact(const Shape& shape, float t, const Vector3& origin, const Vector3& direction, ShapeHit& hit) {
  const Vector3 centre = origin + t * direction;
  hit.distance = t;
  hit.point = ClosestPoint(shape, centre);
  const Vector3 out = centre - hit.point;
  const float length = glm::length(out);
  hit.normal = length > 0.0f ? out / length : -direction;
  return true;
}

// The sphere overlaps the shape at the origin.
template <class Shape>
bool Overlaps(const Shape& shape, const Vector3& origin, float radius) {
  const Vector3 nearest = ClosestPoint(shape, origin);
  return glm::dot(origin - nearest, origin - nearest) <= radius * radius;
}

// In the box's frame: the corner on the sides given by the bits of `high` (bit i: +x/+y/+z).
Vector3 Corner(const Vector3& h, unsigned high) {
  return {(high & 1u) ? h.x : -h.x, (high & 2u) ? h.y : -h.y, (high & 4u) ? h.z : -h.z};
}

}  // namespace

// The box grown by the radius (slabs), then, when the entry lies beyond an edge or a corner
// of the box itself, the capsules of that edge or of the three edges meeting at the corner.
bool SphereCastBox(const BoxShape& box, const Vector3& origin, float radius, const Vector3& direction,
                   float maxDistance, ShapeHit& hit) {
  if (Overlaps(box, origin, radius)) return Contact(box, 0.0f, origin, direction, hit);
  const glm::mat3 toLocal = glm::transpose(box.axes);
  const Vector3 o = toLocal * (origin - box.center);
  const Vector3 d = toLocal * direction;
  const Vector3& h = box.halfExtents;
  float t;
  int axis;
  if (!EnterSlabs(o, d, h + radius, maxDistance, t, axis)) return false;
  t = std::fmax(t, 0.0f);
  const Vector3 p = o + t * d;
  unsigned below = 0, above = 0;
  for (int i = 0; i < 3; ++i) {
    if (p[i] < -h[i]) below |= 1u << i;
    if (p[i] > h[i]) above |= 1u << i;
  }
  const unsigned outside = below | above;
  if (std::popcount(outside) == 2) {
    // The edge runs along the one axis not in `outside`, at the sides the point lies on.
    const unsigned along = 7u & ~outside;
    if (!EnterCapsule(o, d, Corner(h, above), Corner(h, above | along), radius, t)) return false;
  } else if (outside == 7u) {
    const Vector3 corner = Corner(h, above);
    float best = kNone;
    for (unsigned bit = 1; bit < 8; bit <<= 1) {
      float s;
      if (EnterCapsule(o, d, corner, Corner(h, above ^ bit), radius, s) && s < best) best = s;
    }
    if (best == kNone) return false;
    t = best;
  }
  if (t > maxDistance) return false;
  return Contact(box, t, origin, direction, hit);
}

bool SphereCastSphere(const SphereShape& sphere, const Vector3& origin, float radius, const Vector3& direction,
                      float maxDistance, ShapeHit& hit) {
  if (Overlaps(sphere, origin, radius)) return Contact(sphere, 0.0f, origin, direction, hit);
  float t;
  if (!EnterSphere(origin, direction, sphere.center, sphere.radius + radius, t) || t > maxDistance) return false;
  return Contact(sphere, t, origin, direction, hit);
}

bool SphereCastCapsule(const CapsuleShape& capsule, const Vector3& origin, float radius, const Vector3& direction,
                       float maxDistance, ShapeHit& hit) {
  if (Overlaps(capsule, origin, radius)) return Contact(capsule, 0.0f, origin, direction, hit);
  float t;
  if (!EnterCapsule(origin, direction, capsule.a, capsule.b, capsule.radius + radius, t) || t > maxDistance) {
    return false;
  }
  return Contact(capsule, t, origin, direction, hit);
}

namespace {

// Where the sweep first touches the rims of a cylinder: the root of the distance from the
// centre to the solid cylinder minus the radius. That distance is convex along the line,
// so Newton steps from a start before the root climb to it without passing it.
bool TouchRim(const CylinderShape& cylinder, const Vector3& origin, float radius, const Vector3& direction,
              float start, float end, float& t) {
  const float tolerance = 1e-6f * (1.0f + cylinder.radius + cylinder.halfHeight + radius);
  t = start;
  for (int i = 0; i < 64; ++i) {
    const Vector3 centre = origin + t * direction;
    const Vector3 out = centre - ClosestPoint(cylinder, centre);
    const float distance = glm::length(out);
    const float gap = distance - radius;
    if (gap <= tolerance) return true;
    const float slope = glm::dot(out, direction) / distance;
    if (slope >= 0.0f) return false;  // closest approach passed without contact
    t -= gap / slope;
    if (t > end) return false;
  }
  return false;
}

}  // namespace

// The grown cylinder's side and the caps moved out by the radius are exact where they are
// entered; an entry anywhere else lies on a rounded rim.
bool SphereCastCylinder(const CylinderShape& cylinder, const Vector3& origin, float radius, const Vector3& direction,
                        float maxDistance, ShapeHit& hit) {
  if (Overlaps(cylinder, origin, radius)) return Contact(cylinder, 0.0f, origin, direction, hit);
  const Vector3& axis = cylinder.axis;
  const Vector3 m = origin - cylinder.center;
  const float along = glm::dot(m, axis);
  const Vector3 across = m - along * axis;
  const float speedAlong = glm::dot(direction, axis);
  const Vector3 speedAcross = direction - speedAlong * axis;
  float t;
  if (EnterTube(origin, direction, cylinder.center, axis, cylinder.radius + radius, t) && t >= 0.0f &&
      std::fabs(along + t * speedAlong) <= cylinder.halfHeight) {
    return t <= maxDistance && Contact(cylinder, t, origin, direction, hit);
  }
  const float capHeight = cylinder.halfHeight + radius;
  const float side = along > capHeight ? 1.0f : (along < -capHeight ? -1.0f : 0.0f);
  if (side != 0.0f && speedAlong * side < 0.0f) {
    t = (side * capHeight - along) / speedAlong;
    const Vector3 acrossAtCap = across + t * speedAcross;
    if (glm::dot(acrossAtCap, acrossAtCap) <= cylinder.radius * cylinder.radius) {
      return t <= maxDistance && Contact(cylinder, t, origin, direction, hit);
    }
  }
  // The rims: start where the sweep enters the cylinder grown by the radius both ways.
  const CylinderShape bounds{cylinder.center, axis, capHeight, cylinder.radius + radius};
  ShapeHit entry;
  if (!RaycastCylinder(bounds, origin, direction, maxDistance, entry)) return false;
  if (!TouchRim(cylinder, origin, radius, direction, entry.distance, maxDistance, t)) return false;
  return Contact(cylinder, t, origin, direction, hit);
}

// The triangle grown by the radius: its two faces moved out along the normal, a capsule
// about each edge and a sphere at each corner.
bool SphereCastTriangle(const Triangle& tri, const Vector3& origin, float radius, const Vector3& direction,
                        float maxDistance, ShapeHit& hit) {
  const Vector3 cross = glm::cross(tri.b - tri.a, tri.c - tri.a);
  const float crossLength = glm::length(cross);
  if (!(crossLength > 0.0f)) return false;
  const Vector3 normal = cross / crossLength;
  // Quick rejection: the centre stays farther than the radius from the triangle's plane.
  const float height = glm::dot(origin - tri.a, normal);
  const float heightAtEnd = height + maxDistance * glm::dot(direction, normal);
  if ((height > radius && heightAtEnd > radius) || (height < -radius && heightAtEnd < -radius)) return false;
  if (Overlaps(tri, origin, radius)) return Contact(tri, 0.0f, origin, direction, hit);

  float best = kNone;
  float t;
  const Vector3 lift = normal * (height >= 0.0f ? radius : -radius);
  glm::vec2 barycentric;
  if (glm::intersectRayTriangle(origin, direction, tri.a + lift, tri.b + lift, tri.c + lift, barycentric, t) &&
      t >= 0.0f) {
    best = t;
  }
  const Vector3* corners[3] = {&tri.a, &tri.b, &tri.c};
  for (int i = 0; i < 3; ++i) {
    const Vector3& p = *corners[i];
    const Vector3& q = *corners[(i + 1) % 3];
    const Vector3 edge = q - p;
    const float length = glm::length(edge);
    if (length > 0.0f) {
      const Vector3 axis = edge / length;
      if (EnterTube(origin, direction, p, axis, radius, t) && t >= 0.0f && t < best) {
        const float at = glm::dot(origin + t * direction - p, axis);
        if (at >= 0.0f && at <= length) best = t;
      }
    }
    if (EnterSphere(origin, direction, p, radius, t) && t < best) best = t;
  }
  if (best > maxDistance) return false;
  return Contact(tri, best, origin, direction, hit);
}

bool SphereCastMesh(const MeshShape& mesh, const Vector3& origin, float radius, const Vector3& direction,
                    float maxDistance, ShapeHit& hit) {
  bool found = false;
  float nearestOverlap = kNone;
  for (const Triangle& t : mesh.triangles) {
    ShapeHit candidate;
    if (!SphereCastTriangle(t, origin, radius, direction, maxDistance, candidate)) continue;
    if (candidate.distance == 0.0f) {
      const float gap = glm::length(candidate.point - origin);
      if (found && hit.distance == 0.0f && gap >= nearestOverlap) continue;
      nearestOverlap = gap;
    } else if (found && candidate.distance >= hit.distance) {
      continue;
    }
    hit = candidate;
    maxDistance = candidate.distance;
    found = true;
  }
  return found;
}

}  // namespace engine
