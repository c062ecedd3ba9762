#pragma once
// The nearest points of each kind of shape.
#include "engine/physics/Shapes.h"

namespace engine {

// The point of a shape nearest to p; p itself when it lies inside a solid shape.
Vector3 ClosestPointOnSegment(const Vector3& a, const Vector3& b, const Vector3& p);
Vector3 ClosestPoint(const BoxShape& box, const Vector3& p);
Vector3 ClosestPoint(const SphereShape& sphere, const Vector3& p);
Vector3 ClosestPoint(const CapsuleShape& capsule, const Vector3& p);
Vector3 ClosestPoint(const CylinderShape& cylinder, const Vector3& p);
Vector3 ClosestPoint(const Triangle& triangle, const Vector3& p);
// The nearest of the triangles' points; p for a mesh without triangles.
Vector3 ClosestPoint(const MeshShape& mesh, const Vector3& p);

}  // namespace engine
