#pragma once
#include "engine/core/Object.h"
#include "game/kit/move/MoveBase.h"

namespace engine {
class CharacterController;
}

// Moves through the character controller on its node in the drag direction (x sideways,
// y forward), with no lane; with useRotation the node itself turns toward that direction,
// without limit, and keeps its rotation while the direction is zero. Nothing happens in a
// frame in which it cannot move.
class CharacterControllerFreeMove : public MoveBase {
 public:
  void Move() override;
  void Rotate() override;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  engine::Ref<engine::CharacterController> _controller;
};
