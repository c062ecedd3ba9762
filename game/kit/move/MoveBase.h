#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "game/kit/move/MoveData.h"

namespace engine {
struct Touch;
}

// Base of the character movers: hears the three input events of InputBase while enabled and
// keeps the steering direction (the last drag value) and whether a finger is down. A mover
// does nothing until StartMovement(); then it may move while a finger is down, or always
// with constantForward. The subclasses decide how a move and a turn go.
class MoveBase : public engine::Component {
 public:
  MoveData moveData;
  float positionLimit = 4.0f;   // half-width of the sideways lane
  float rotationLimit = 45.0f;  // largest turn away from straight ahead, degrees; above 90
                                // the mover steers in all directions
  float multiplier = 1.0f;      // forward speed factor
  bool shouldMove = false;      // movement allowed at all
  engine::Vector2 direction{0.0f, 0.0f};  // last drag value received
  bool _isPressed = false;                // a finger is down

  // The base versions only log that they ran.
  virtual void Move();
  virtual void Rotate();

  float Speed() const { return moveData.verticalMovementSpeed * multiplier; }
  float RotationSpeed() const { return moveData.rotationSpeed; }

  void StartMovement() { ShouldMove(true); }
  void StopMovement() { ShouldMove(false); }
  void ChangeSpeed(float percent) { multiplier = percent; }
  bool CanMove() const { return (_isPressed || moveData.constantForward) && shouldMove; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // -1 while a mover that steers in all directions is steered backward (direction.y < 0);
  // 1 otherwise.
  float GetVerticalSign() const;

 private:
  bool IsUsingMultiDirection() const { return rotationLimit > 90.0f; }
  void ShouldMove(bool value) { shouldMove = value; }
  void UpdateDirection(engine::Vector2 value) { direction = value; }
  void ShouldPress(bool value) { _isPressed = value; }
  void Listen(bool on);

  void OnPressed(const engine::Touch& touch);
  void OnReleased();
  void OnDrag(engine::Vector2 value);
};
