#pragma once
// The colliders' and the world's queries on a world shape.
#include "engine/physics/Shapes.h"

namespace engine {

// The queries on a world shape of any kind, each switching to the code of the shape's kind:
// the one place that dispatches over the kinds. Casts take a unit direction and reach up to
// maxDistance (included), as in ShapeRaycast.h and ShapeSphereCast.h.

// The world-space bounding box; empty (min above max) for a mesh without triangles.
Aabb Bounds(const WorldShape& shape);
bool RaycastShape(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance,
                  ShapeHit& hit);
bool SphereCastShape(const WorldShape& shape, const Vector3& origin, float radius, const Vector3& direction,
                     float maxDistance, ShapeHit& hit);
// The shape's point nearest to p; p itself inside a solid shape, and p for an empty mesh.
Vector3 ClosestPointOnShape(const WorldShape& shape, const Vector3& p);

}  // namespace engine
