#pragma once
// Where rays enter the primitives the casts are made of.
#include "engine/math/Math.h"

namespace engine {

// Where a ray with a unit direction first enters a primitive, for origins outside it. Each
// returns false when the ray misses the primitive or runs away from it; a tangent ray
// enters at the point of contact.

// A sphere about c. An origin inside or on the sphere enters at 0.
bool EnterSphere(const Vector3& origin, const Vector3& direction, const Vector3& c, float radius, float& t);

// The side of the infinite cylinder of that radius about the line through p along the unit
// axis. False when the ray runs parallel to the axis; t may be negative when the origin
// lies inside the cylinder.
bool EnterTube(const Vector3& origin, const Vector3& direction, const Vector3& p, const Vector3& axis, float radius,
               float& t);

// The capsule about the segment a-b: the tube between the ends, or a sphere at either end.
// An origin inside enters at 0.
bool EnterCapsule(const Vector3& origin, const Vector3& direction, const Vector3& a, const Vector3& b, float radius,
                  float& t);

// The slabs of a box centred at the origin of its own frame, with the ray given in that
// frame: the entry distance (negative when the origin is inside) and the axis entered
// through (-1 when inside).
bool EnterSlabs(const Vector3& origin, const Vector3& direction, const Vector3& halfExtents, float maxDistance,
                float& t, int& axis);

}  // namespace engine
