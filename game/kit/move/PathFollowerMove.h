#pragma once
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/kit/move/MoveBase.h"

// The sideways part of riding a path: the forward motion comes from a PathFollower above
// this node, and this mover shifts its own node across the path by the drag, kept within
// ±positionLimit in local x. The step is per frame (no frame time): a drag of pixels per
// frame moves that many pixels times horizontalMovementSpeed. The model turns toward a
// smoothed look direction made of the sideways drag and the frame's forward run, at most
// rotationLimit degrees of yaw, never pitching or rolling. Frames go as with
// CharacterControllerMove: move if it can, then turn unless it moved with useRotation off.
class PathFollowerMove : public MoveBase {
 public:
  // Smoothing time of the look direction, seconds.
  static constexpr float kLookSmoothTime = 0.2f;

  engine::Ref<engine::Node> playerModel;

  void Move() override;
  void Rotate() override;

  const engine::Vector3& lookDirection() const { return _xDirection; }

 protected:
  void OnUpdate() override;

 private:
  engine::Vector3 _rotationVelocity{0.0f};
  engine::Vector3 _xDirection{0.0f};
};
