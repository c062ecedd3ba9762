#pragma once
#include "engine/physics/AxialCollider.h"

namespace engine {

// A capped cylinder about `center` along the local axis `direction` (0 x, 1 y, 2 z),
// `height` from cap to cap.
class CylinderCollider : public AxialCollider {
 public:
  explicit CylinderCollider(const Vector3& center = Vector3(0.0f), float radius = 0.5f, float height = 2.0f,
                            int direction = 1);

 protected:
  void BuildShape(const Matrix4& localToWorld, WorldShape& shape) const override;
};

}  // namespace engine
