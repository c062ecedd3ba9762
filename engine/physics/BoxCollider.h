#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` about `center`, both in the node's local space.
class BoxCollider : public Collider {
 public:
  explicit BoxCollider(const Vector3& center = Vector3(0.0f), const Vector3& size = Vector3(1.0f))
      : center_(center), size_(size) {}

  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& size);

 protected:
  Aabb Build(const Matrix4& localToWorld) override;
  bool RaycastShape(const Vector3& origin, const Vector3& direction, float maxDistance,
                    ShapeHit& hit) const override;
  bool SphereCastShape(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                       ShapeHit& hit) const override;
  Vector3 ClosestPointOnShape(const Vector3& p) const override;

 private:
  Vector3 center_;
  Vector3 size_;
  BoxShape world_;
};

}  // namespace engine
