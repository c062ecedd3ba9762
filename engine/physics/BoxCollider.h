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
  void BuildShape(const Matrix4& localToWorld, WorldShape& shape) const override;

 private:
  Vector3 center_;
  Vector3 size_;
};

}  // namespace engine
