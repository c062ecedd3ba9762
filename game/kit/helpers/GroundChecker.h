#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Layers.h"

// Tests for ground under its node every frame: a ray from rayStartOffset above the node
// (along the world up) straight down, rayDistance long, against groundMask, so ground down
// to rayDistance - rayStartOffset below the node is found. With drawDebug the start point
// and a unit ray down are marked in black in the debug overlay. The mask holds no layer
// until the scene sets it.
class GroundChecker : public engine::Component {
 public:
  float rayDistance = 0.3f;
  float rayStartOffset = 0.2f;
  std::uint32_t groundMask = engine::LayerMask::kNothing;
  bool drawDebug = true;
  bool isGrounded = true;

  // The result of the last frame's test (true before the first).
  bool IsGrounded() const { return isGrounded; }

 protected:
  void OnUpdate() override;
};
