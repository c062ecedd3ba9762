#pragma once
// The sphere casts of each kind of shape.
#include "engine/physics/Shapes.h"

namespace engine {

// A sphere of that radius swept from origin along a unit direction against one world-space
// shape, up to maxDistance (included). The hit distance is how far the centre travelled;
// the point is where the sphere touches the shape and the normal points from there to the
// centre. A sphere that already overlaps the shape at the origin hits at distance 0, at the
// shape's point nearest to the origin (the origin itself when inside a solid, the normal
// then facing back along the cast).
bool SphereCastBox(const BoxShape& box, const Vector3& origin, float radius, const Vector3& direction,
                   float maxDistance, ShapeHit& hit);
bool SphereCastSphere(const SphereShape& sphere, const Vector3& origin, float radius, const Vector3& direction,
                      float maxDistance, ShapeHit& hit);
bool SphereCastCapsule(const CapsuleShape& capsule, const Vector3& origin, float radius, const Vector3& direction,
                       float maxDistance, ShapeHit& hit);
bool SphereCastCylinder(const CylinderShape& cylinder, const Vector3& origin, float radius, const Vector3& direction,
                        float maxDistance, ShapeHit& hit);
// Two-sided, like the ray. Degenerate (zero-area) triangles are never hit.
bool SphereCastTriangle(const Triangle& triangle, const Vector3& origin, float radius, const Vector3& direction,
                        float maxDistance, ShapeHit& hit);
// The first touch among the mesh's triangles; among those the sphere already overlaps at
// the origin, the contact is the nearest of their points.
bool SphereCastMesh(const MeshShape& mesh, const Vector3& origin, float radius, const Vector3& direction,
                    float maxDistance, ShapeHit& hit);

}  // namespace engine
