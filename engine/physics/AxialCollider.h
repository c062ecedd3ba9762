#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// The settings shared by the round shapes that lie along an axis (capsules, cylinders): a
// center, a radius, a height and the local axis `direction` (0 x, 1 y, 2 z).
class AxialCollider : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  int direction() const { return direction_; }

 protected:
  AxialCollider(const Vector3& center, float radius, float height, int direction);

  // The settings at the node's pose as a world cylinder from cap to cap, which a capsule
  // then rounds.
  CylinderShape WorldCylinder(const Matrix4& localToWorld) const;

  Vector3 center_;
  float radius_;
  float height_;
  int direction_;
};

}  // namespace engine
