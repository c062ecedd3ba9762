#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"

// Spins its node every frame about the node's own axes by rotationSpeed (degrees per second
// about local x, y and z) times the frame time.
class RotatingObjectModule : public engine::Component {
 public:
  engine::Vector3 rotationSpeed{0.0f};

 protected:
  void OnUpdate() override;
};
