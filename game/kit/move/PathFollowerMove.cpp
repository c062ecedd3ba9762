/*
 * Turns the drag into a sideways shift of this node and a yaw of the separate model node, the
 * latter eased twice: the look direction is smoothed first, then the model blends toward it.
 */
#include "game/kit/move/PathFollowerMove.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/math/SmoothDamp.h"
#include "game/kit/move/Turns.h"

void PathFollowerMove::OnUpdate() {
  if (CanMove()) {
    Move();
    if (!moveData.useRotation) return;
  }
  Rotate();
}

void PathFollowerMove::Move() {
  engine::Node& self = node();
  engine::Vector3 local = self.localPosition();
  // A negative limit would put the clamp's bounds in the wrong order, which std::clamp does not
  // allow; 0 pins the node to the centre.
  const float limit = std::max(positionLimit, 0.0f);
  local.x = std::clamp(local.x + direction.x * moveData.horizontalMovementSpeed, -limit, limit);
  self.SetLocalPosition(local);
}

void PathFollowerMove::Rotate() {
  engine::Node* model = playerModel.get();
  if (!model) return;
  const float dt = engine::Time::deltaTime();
  const engine::Vector3 target(direction.x * moveData.horizontalMovementSpeed, model->localPosition().y,
                               moveData.verticalMovementSpeed * dt);
  _xDirection = engine::math::SmoothDamp(_xDirection, target, _rotationVelocity, kLookSmoothTime, dt);
  const engine::Quaternion look = engine::math::LookRotation(_xDirection);
  model->SetLocalRotation(kit::turns::Slerp(model->localRotation(), look, dt * moveData.rotationSpeed));
  const float limit = std::max(rotationLimit, 0.0f);
  // Brought to a signed angle before clamping: 350 degrees becomes -10 and stays, where a plain
  // clamp to 45 would swing the model to the other side.
  const float yaw = std::clamp(kit::turns::FromMinus180(model->localEulerAngles().y), -limit, limit);
  model->SetLocalEulerAngles(engine::Vector3(0.0f, yaw, 0.0f));
}
