/*
 * Bakes the local centre, radius, height and axis into a world-space cylinder, replacing the last
 * build's shape.
 */
#include "engine/physics/CylinderCollider.h"

namespace engine {

CylinderCollider::CylinderCollider(const Vector3& center, float radius, float height, int direction)
    : AxialCollider(center, radius, height, direction) {}

void CylinderCollider::BuildShape(const Matrix4& localToWorld, WorldShape& shape) const {
  shape = WorldCylinder(localToWorld);
}

}  // namespace engine
