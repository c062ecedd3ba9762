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
  void BuildShape(const Matrix4& localToWorld, WorldShape& shape) const override;

 private:
  Vector3 center_;
  float radius_;
};

}  // namespace engine
