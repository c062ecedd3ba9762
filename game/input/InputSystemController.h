#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/core/Operator.h"
#include "game/data/InputDataSO.h"
#include "game/data/WeldSystemDataSO.h"

namespace engine {
class Camera;
class ParticleEffect;
}

class Crack;
namespace engine {
struct Touch;
}

// The gameplay side of the player's touch: a press taps the crack under the finger (a
// share of its hit points, a hit effect, weld marks), a drag turns the boiler about its
// vertical axis, a release ends the tap.
class InputSystemController : public Operator {
 public:
  enum class InputStates { Idle = 0, OnTapCracks = 1 };

  // Wired by the scene.
  engine::Ref<engine::ParticleEffect> tapHitVFX;
  engine::Ref<engine::Node> boilerRotateParent;

  void OnInputPressed(const engine::Touch& touch);
  void OnInputDrag(engine::Vector2 _swipeDelta);
  void OnInputReleased();

  // OnTapCracks after a press that found a crack; Idle after one that hit nothing and
  // after every release.
  InputStates GetInputState() const { return inputState; }

 protected:
  void OnStart() override;
  void Register(bool _isActive) override;

 private:
  void HandleTapInput(engine::Vector2 screenPoint);
  void HandleSwipeInput(engine::Vector2 _swipeDelta);
  void DoTapDamageToCrack(Crack& _crack, engine::Vector3 _hitPosition);
  float CalculateTapDamage(const Crack& _crack) const;
  void CreateWeldVisuals(Crack& _crack, engine::Vector3 _damagePosition);

  InputStates inputState = InputStates::Idle;
  std::shared_ptr<const InputDataSO> inputData;
  std::shared_ptr<const WeldSystemDataSO> weldSystemData;
  engine::Ref<engine::Node> tapHitVFXTransform;
  engine::Ref<engine::Camera> cam;
};
