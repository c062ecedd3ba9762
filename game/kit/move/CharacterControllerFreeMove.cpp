/*
 * Drives a character controller straight from the last drag value: a frame that may move first
 * shifts the controller, then optionally blends the node's heading toward the drag. The controller
 * is looked up once at creation; without it the shift is skipped, but the turn still runs.
 */
#include "game/kit/move/CharacterControllerFreeMove.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/physics/dynamics/CharacterController.h"
#include "game/kit/move/Turns.h"

void CharacterControllerFreeMove::OnCreate() {
  _controller = GetComponent<engine::CharacterController>();
  if (_controller) return;
  std::string text = "CharacterControllerFreeMove on ";
  text += node().name();
  text += " has no CharacterController: it does not move";
  engine::Log::Warning(text);
}

void CharacterControllerFreeMove::OnUpdate() {
  if (!CanMove()) return;
  Move();
  if (moveData.useRotation) Rotate();
}

void CharacterControllerFreeMove::Move() {
  engine::CharacterController* controller = _controller.get();
  if (!controller) return;
  const float dt = engine::Time::deltaTime();
  // The drag's length scales the speed on both axes, while multiplier affects the forward one
  // alone.
  controller->Move(engine::Vector3(direction.x * moveData.horizontalMovementSpeed * dt, 0.0f,
                                   direction.y * moveData.verticalMovementSpeed * multiplier * dt));
}

void CharacterControllerFreeMove::Rotate() {
  // SteeringAngle reads a zero direction as straight ahead, so without this return the node would
  // swing back to forward.
  if (direction.x * direction.x + direction.y * direction.y < 1e-10f) return;
  engine::Node& self = node();
  const float t = engine::Time::deltaTime() * moveData.rotationSpeed;
  self.SetRotation(kit::turns::Slerp(self.rotation(), kit::turns::Yaw(kit::turns::SteeringAngle(direction)), t));
}
