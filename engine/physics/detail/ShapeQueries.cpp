/*
 * Each query visits the WorldShape variant once and passes its arguments to the function for the
 * kind held. Bounds and the nearest point rely on overloads, so a generic lambda serves every
 * kind, while the casts have a differently named function per kind and use PerKind. A kind added
 * to the variant needs a bounds overload, a closest-point overload and a lambda in both casts, or
 * the visits don't compile.
 */
#include "engine/physics/detail/ShapeQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/detail/ClosestPoint.h"
#include "engine/physics/detail/ShapeRaycast.h"
#include "engine/physics/detail/ShapeSphereCast.h"

namespace engine {
namespace {

// One callable out of a lambda per kind, for std::visit.
template <class... Kinds>
struct PerKind : Kinds... {
  using Kinds::operator()...;
};
// Lambda types can't be written out, so this guide deduces them from the initialisers in
// PerKind{...}.
template <class... Kinds>
PerKind(Kinds...) -> PerKind<Kinds...>;

Aabb BoundsOf(const BoxShape& box) {
  Vector3 reach(0.0f);
  // Each box axis adds its own absolute share to every world axis. A box with half extents of 1
  // turned 45 degrees about z reaches 0.707 + 0.707 = 1.414 along x.
  for (int i = 0; i < 3; ++i) reach += glm::abs(box.axes[i]) * box.halfExtents[i];
  return {box.center - reach, box.center + reach};
}

Aabb BoundsOf(const SphereShape& sphere) { return {sphere.center - sphere.radius, sphere.center + sphere.radius}; }

Aabb BoundsOf(const CapsuleShape& capsule) {
  return {glm::min(capsule.a, capsule.b) - capsule.radius, glm::max(capsule.a, capsule.b) + capsule.radius};
}

// Each cap is a disc: along a world axis it reaches radius * sin(angle to that axis).
Aabb BoundsOf(const CylinderShape& cylinder) {
  Vector3 reach;
  for (int i = 0; i < 3; ++i) {
    const float u = cylinder.axis[i];
    // Rounding can take u * u slightly above 1, and the max keeps the root from becoming NaN. For
    // an upright axis, y reaches halfHeight and x reaches the radius.
    reach[i] = std::fabs(u) * cylinder.halfHeight + cylinder.radius * std::sqrt(std::max(0.0f, 1.0f - u * u));
  }
  return {cylinder.center - reach, cylinder.center + reach};
}

Aabb BoundsOf(const MeshShape& mesh) {
  // The box starts inverted so that the first vertex replaces both corners. Finite limits matter
  // for a mesh without triangles: the centre that BoundsTree::Build takes, (min + max) * 0.5,
  // comes to 0, where infinities would give NaN and upset its ordering.
  Aabb bounds{Vector3(std::numeric_limits<float>::max()), Vector3(-std::numeric_limits<float>::max())};
  for (const Triangle& t : mesh.triangles) {
    for (const Vector3& v : {t.a, t.b, t.c}) {
      bounds.min = glm::min(bounds.min, v);
      bounds.max = glm::max(bounds.max, v);
    }
  }
  return bounds;
}

}  // namespace

Aabb Bounds(const WorldShape& shape) {
  return std::visit([](const auto& kind) { return BoundsOf(kind); }, shape);
}

// Read hit only after a true result: the box and cylinder casts may write the normal before the
// distance limit rejects the hit.
bool RaycastShape(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance,
                  ShapeHit& hit) {
  return std::visit(
      PerKind{
          [&](const BoxShape& box) { return RaycastBox(box, origin, direction, maxDistance, hit); },
          [&](const SphereShape& sphere) { return RaycastSphere(sphere, origin, direction, maxDistance, hit); },
          [&](const CapsuleShape& capsule) { return RaycastCapsule(capsule, origin, direction, maxDistance, hit); },
          [&](const CylinderShape& cylinder) {
            return RaycastCylinder(cylinder, origin, direction, maxDistance, hit);
          },
          [&](const MeshShape& mesh) { return RaycastMesh(mesh, origin, direction, maxDistance, hit); },
      },
      shape);
}

// The reported distance is how far the sphere's centre travels, not the distance from the origin
// to the touched point.
bool SphereCastShape(const WorldShape& shape, const Vector3& origin, float radius, const Vector3& direction,
                     float maxDistance, ShapeHit& hit) {
  return std::visit(
      PerKind{
          [&](const BoxShape& box) { return SphereCastBox(box, origin, radius, direction, maxDistance, hit); },
          [&](const SphereShape& sphere) {
            return SphereCastSphere(sphere, origin, radius, direction, maxDistance, hit);
          },
          [&](const CapsuleShape& capsule) {
            return SphereCastCapsule(capsule, origin, radius, direction, maxDistance, hit);
          },
          [&](const CylinderShape& cylinder) {
            return SphereCastCylinder(cylinder, origin, radius, direction, maxDistance, hit);
          },
          [&](const MeshShape& mesh) { return SphereCastMesh(mesh, origin, radius, direction, maxDistance, hit); },
      },
      shape);
}

// Inside a box or a cylinder the point is rebuilt from local coordinates, so it can differ from p
// by rounding; the sphere and the capsule return p exactly.
Vector3 ClosestPointOnShape(const WorldShape& shape, const Vector3& p) {
  return std::visit([&](const auto& kind) { return ClosestPoint(kind, p); }, shape);
}

}  // namespace engine
