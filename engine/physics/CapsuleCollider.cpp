#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace engine {

CapsuleCollider::CapsuleCollider(const Vector3& center, float radius, float height, int direction)
    : AxialCollider(center, radius, height, direction) {}

// The core segment stops a radius short of each end; a height below the diameter leaves
// a sphere.
void CapsuleCollider::BuildShape(const Matrix4& localToWorld, WorldShape& shape) const {
  const CylinderShape c = WorldCylinder(localToWorld);
  const Vector3 half = c.axis * (std::max(c.halfHeight, c.radius) - c.radius);
  shape = CapsuleShape{c.center - half, c.center + half, c.radius};
}

}  // namespace engine
