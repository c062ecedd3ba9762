#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

// An extension of the virtual camera on the same node: moves the camera by `offset` in the
// virtual camera's own axes (x right, y up, z forward) after following.
class CameraOffset : public Component {
 public:
  const Vector3& offset() const { return offset_; }
  void SetOffset(const Vector3& offset) { offset_ = offset; }

 private:
  Vector3 offset_{0.0f};
};

}  // namespace engine
