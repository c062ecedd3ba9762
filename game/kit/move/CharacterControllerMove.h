#pragma once
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/kit/move/MoveBase.h"

namespace engine {
class CharacterController;
}

// Runs forward (or, steering in all directions, backward) through the character controller
// on its node, steered sideways by the drag and kept in a lane of ±positionLimit in world x;
// the visible model turns toward the steering direction, at most rotationLimit degrees.
// Every frame: when it can move it moves, and then turns only with useRotation; when it
// cannot, it turns, so a standing character's model comes back to straight ahead once the
// direction is zero. Without a controller the move only keeps the lane; without a model
// nothing turns.
class CharacterControllerMove : public MoveBase {
 public:
  engine::Ref<engine::Node> playerModel;

  void Move() override;
  void Rotate() override;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  engine::Ref<engine::CharacterController> _controller;
};
