#include "game/input/InputSystemController.h"

#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/boiler/Crack.h"
#include "game/boiler/WeldMarks.h"
#include "game/boiler/Weld.h"
#include "game/core/Utils.h"
#include "game/data/DataManager.h"
#include "game/flow/VibrationManager.h"
#include "game/input/InputBase.h"
#include "game/pools/WeldPoolManager.h"

namespace {
constexpr float kTapRayLength = 1000.0f;
// A drag's movement is already its frame's share of the swipe, so the turn scales it by
// one nominal frame (1/60 s, the same float as the fixed step's) rather than by the
// frame's own time: a swipe then turns the boiler by the same angle at any frame rate,
// and at 60 frames a second nothing changes.
constexpr float kNominalFrameTime = 1.0f / 60.0f;
}  // namespace

void InputSystemController::OnStart() {
  if (DataManager* data = DataManager::Instance()) {
    inputData = data->inputData;
    weldSystemData = data->weldSystemData;
  }
  cam = engine::Camera::main();
  if (tapHitVFX) tapHitVFXTransform = &tapHitVFX->node();
}

void InputSystemController::Register(bool _isActive) {
  InputBase::OnInputPressed.Set<&InputSystemController::OnInputPressed>(_isActive, this);
  InputBase::OnInputDrag.Set<&InputSystemController::OnInputDrag>(_isActive, this);
  InputBase::OnInputReleased.Set<&InputSystemController::OnInputReleased>(_isActive, this);
}

void InputSystemController::OnInputPressed(const engine::Touch& touch) { HandleTapInput(touch.position); }

void InputSystemController::OnInputDrag(engine::Vector2 _swipeDelta) { HandleSwipeInput(_swipeDelta); }

void InputSystemController::OnInputReleased() { inputState = InputStates::Idle; }

// The ray starts from the camera through the point where the finger came down.
void InputSystemController::HandleTapInput(engine::Vector2 screenPoint) {
  if (!cam || !inputData) return;
  const engine::Ray ray = cam->ScreenPointToRay(screenPoint);
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray, hit, kTapRayLength, inputData->tapOnCracksMask)) {
    inputState = InputStates::Idle;
    return;
  }
  Crack* crack = hit.node()->GetComponentInParent<Crack>();
  if (!crack) return;
  inputState = InputStates::OnTapCracks;
  const engine::Ref<Crack> tapped(crack);
  DoTapDamageToCrack(*crack, hit.point);
  if (tapped) CreateWeldVisuals(*crack, hit.point);
}

void InputSystemController::DoTapDamageToCrack(Crack& _crack, engine::Vector3 _hitPosition) {
  if (!_crack.IsAlive()) return;
  if (tapHitVFXTransform) tapHitVFXTransform->SetPosition(_hitPosition);
  if (tapHitVFX) tapHitVFX->Play();
  _crack.TakeDamage(_hitPosition, CalculateTapDamage(_crack));
  VibrationManager::SingleImpact(HapticImpact::Light, false);
}

float InputSystemController::CalculateTapDamage(const Crack& _crack) const {
  // A share of the hit points at spawn, not of those left, so repeated taps ask for equal damage:
  // 50 points at a share of 0.2 give 10 each time. inputData is not tested here because
  // HandleTapInput has already done so.
  return _crack.GetSpawnHp() * inputData->tapDamageOnCrackHpPercent;
}

void InputSystemController::CreateWeldVisuals(Crack& _crack, engine::Vector3 _damagePosition) {
  if (!weldSystemData || !_crack.GetWeldHolder() || !WeldPoolManager::Instance()) return;
  const WeldSystemDataSO& data = *weldSystemData;
  const int count = engine::Random::Range(data.weldTapSpawnMinCount, data.weldTapSpawnMaxCount);
  PlaceWeldMarks(_crack, _damagePosition, count, data.weldSpawnOffsetRandomizer);
}

void InputSystemController::HandleSwipeInput(engine::Vector2 _swipeDelta) {
  if (!boilerRotateParent || !inputData) return;
  const float sign = inputData->rotateClockWise ? 1.0f : -1.0f;
  const float angle =
      VornUtils::Utils::GetArrangedAngle(sign * (_swipeDelta.x * inputData->rotateSpeed * kNominalFrameTime));
  if (angle == 0.0f) return;  // a resting finger: no round trip through Euler angles
  const engine::Vector3 euler = boilerRotateParent->eulerAngles();
  boilerRotateParent->SetEulerAngles(engine::Vector3(euler.x, euler.y + angle, euler.z));
}
