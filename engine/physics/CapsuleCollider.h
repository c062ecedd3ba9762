#pragma once
#include "engine/physics/AxialCollider.h"

namespace engine {

// A capsule about `center` along the local axis `direction` (0 x, 1 y, 2 z); `height` is
// end to end, caps included, and never counts as less than the diameter.
class CapsuleCollider : public AxialCollider {
 public:
  explicit CapsuleCollider(const Vector3& center = Vector3(0.0f), float radius = 0.5f, float height = 2.0f,
                           int direction = 1);

 protected:
  void BuildShape(const Matrix4& localToWorld, WorldShape& shape) const override;
};

}  // namespace engine
