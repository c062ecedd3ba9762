#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere about `center` (local space); its world radius takes the node's largest scale.
class SphereCollider : public Collider {
 public:
  explicit SphereCollider(const Vector3& center = Vector3(0.0f), float radius = 0.5f)
      : center_(center), radius_(radius) {}

  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  Aabb Build(const Matrix4& localToWorld) override;
  bool RaycastShape(const Vector3& origin, const Vector3& direction, float maxDistance,
                    ShapeHit& hit) const override;
  bool SphereCastShape(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                       ShapeHit& hit) const override;
  Vector3 ClosestPointOnShape(const Vector3& p) const override;

 private:
  Vector3 center_;
  float radius_;
  SphereShape world_;
};

}  // namespace engine
