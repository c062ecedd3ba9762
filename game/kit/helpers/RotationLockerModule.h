#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"

// Holds its node's world rotation at targetRot (Euler angles in degrees) every frame,
// whatever its parents do.
class RotationLockerModule : public engine::Component {
 public:
  engine::Vector3 targetRot{0.0f};

 protected:
  void OnUpdate() override;
};
