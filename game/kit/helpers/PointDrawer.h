#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"

// Marks its node's position in the debug overlay every frame: a sphere of radius `range` in
// gizmosColor, as a wire frame when isWired and solid otherwise.
class PointDrawer : public engine::Component {
 public:
  engine::Vector4 gizmosColor{0.0f, 0.0f, 1.0f, 1.0f};
  float range = 0.5f;
  bool isWired = false;

 protected:
  void OnUpdate() override;
};
