/*
 * Moves a lane runner in two steps, a controller push and then a correction of the node's x, and
 * turns a separate model node by a limited yaw. The turn reads the same drag direction as the push
 * but sets the model's world rotation.
 */
#include "game/kit/move/CharacterControllerMove.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/dynamics/CharacterController.h"
#include "game/kit/move/Turns.h"

void CharacterControllerMove::OnCreate() {
  _controller = GetComponent<engine::CharacterController>();
  if (_controller) return;
  std::string text = "CharacterControllerMove on ";
  text += node().name();
  text += " has no CharacterController: it only keeps to its lane";
  engine::Log::Warning(text);
}

void CharacterControllerMove::OnUpdate() {
  if (CanMove()) {
    Move();
    if (!moveData.useRotation) return;
  }
  Rotate();
}

void CharacterControllerMove::Move() {
  const float dt = engine::Time::deltaTime();
  if (engine::CharacterController* controller = _controller.get()) {
    // The sideways part grows with the drag, but the forward part takes just a sign from it, so
    // the running speed does not depend on how far the finger moves.
    controller->Move(engine::Vector3(direction.x * moveData.horizontalMovementSpeed * dt, 0.0f,
                                     moveData.verticalMovementSpeed * multiplier * GetVerticalSign() * dt));
  }
  // The position is read after the push so that the clamp sees this frame's result. positionLimit
  // must not be negative, because std::clamp needs ordered bounds.
  engine::Node& self = node();
  engine::Vector3 position = self.position();
  const float clamped = std::clamp(position.x, -positionLimit, positionLimit);
  if (clamped != position.x) {
    position.x = clamped;
    self.SetPosition(position);
  }
}

void CharacterControllerMove::Rotate() {
  engine::Node* model = playerModel.get();
  if (!model) return;
  // A negative limit counts as 0, which keeps the clamp bounds ordered and the model facing ahead.
  const float limit = std::max(rotationLimit, 0.0f);
  // With a limit of 45, a drag of (1, 0) points at 90 degrees and is cut to 45; (-1, 0) gives -45.
  const float heading = std::clamp(kit::turns::AboveMinus180(kit::turns::SteeringAngle(direction)), -limit, limit);
  const float t = std::min(engine::Time::deltaTime() * moveData.rotationSpeed, 1.0f);
  model->SetRotation(kit::turns::Slerp(model->rotation(), kit::turns::Yaw(heading), t));
}
