/*
 * Runs a pooled welder from spawn to merge or parking. Spawning derives speed, damage and timing
 * from the merge level and binds a path; after that each frame wears off the tap boost, advances
 * along the path and casts ahead for something to weld. The three frame steps share state: taps
 * raise the multipliers that movement and damage timing read, and the cast sets a slowdown factor
 * that movement applies. The active flag gates all three, so a welder that is parked or flying
 * into a merge does nothing by itself. A finished path is announced, and the welder then waits
 * until another is bound.
 */
#include "game/weld/Welder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Trig.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/Trail.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "game/boiler/Crack.h"
#include "game/boiler/WeldMarks.h"
#include "game/boiler/Weld.h"
#include "game/data/DataManager.h"
#include "game/pools/WeldPoolManager.h"
#include "game/pools/WelderPoolManager.h"
#include "game/weld/Route.h"

namespace {
constexpr const char* kWeldingFlag = "Welding";
// Sits a little over the resting multiplier of 1, so the trail goes out shortly before the boost
// has fully worn off.
constexpr float kTrailShownAbove = 1.1f;
// Floor for the intervals between hits and between marks: the per-level reductions and the tap
// reduction are subtracted, and could otherwise take an interval to zero or below.
constexpr float kShortestRate = 0.01f;
}  // namespace

void Welder::OnCreate() { _transform = &node(); }

// Welders merging into this one fly in as its children: room for them, made while parked.
constexpr std::size_t kMergeGuests = 4;

void Welder::Register(bool _isActive) {
  EventManager::OnIncreaseWelderSpeed.Set<&Welder::OnIncreaseWelderSpeed>(_isActive, this);
}

// Keeps a record that is already set and otherwise asks DataManager again on each call, so a
// welder that found none earlier can still pick one up later.
bool Welder::HasData() {
  if (!weldSystemData) {
    if (DataManager* data = DataManager::Instance()) weldSystemData = data->weldSystemData;
  }
  return weldSystemData != nullptr;
}

void Welder::SpawnFromPool(engine::Node& _spawnParent, engine::Vector3 _localOffset, engine::Vector3 _localRot,
                           float _distanceTravelled, int _currMergeLevel, Route& _boundRoute, bool _canSaveToData,
                           engine::Node* _holderParent) {
  (void)_canSaveToData;  // the route announces it; the welder has no use for it
  // Tested before anything is touched, because the speed and weld formulas below read the record
  // unchecked; a refused welder keeps its previous state.
  if (!HasData()) {
    engine::Log::Warning("A welder has no weld tuning record; it is not spawned");
    return;
  }
  engine::Node& self = node();
  // The spawn parent comes first so that the offset and rotation are taken in its space; only then
  // does the welder move under its holder.
  self.SetParent(&_spawnParent, true);
  self.SetLocalPosition(_localOffset);
  self.SetLocalEulerAngles(_localRot);
  if (engine::Node* holder = _holderParent ? _holderParent : poolParent.get()) self.SetParent(holder, true);

  boundRoute = &_boundRoute;
  currMergeLevel = _currMergeLevel;
  const WeldSystemDataSO& data = *weldSystemData;
  // Level 1 gives the power 0 and so the plain initial speed; with a factor of 1.5, level 3 runs
  // at 1.5 × 1.5 = 2.25 times that.
  currSpeed = data.initWelderRotateSpeed *
              engine::math::Pow(data.rotateSpeedMergePowFactor, static_cast<float>(currMergeLevel - 1));
  InitPathMovementVariables(_boundRoute.GetPath(), _boundRoute.GetPathIndex(), _distanceTravelled);
  // Needs currMergeLevel, set above, since damage and both intervals are computed from it.
  InitWeldVariables();

  isActive = true;
  self.SetActive(true);
  pathFollowState = PathFollowStates::Following;
}

void Welder::DisableFromPool(engine::Node& _poolParent) {
  engine::Node& self = node();
  self.SetActive(false);
  self.ReserveChildren(self.childCount() + kMergeGuests);
  // A flight into a merge cut short by a scene unload would shrink the parked welder.
  engine::Tweens::Kill(&self, false);
  isActive = false;
  SetTrailVisible(false);
  // Remembered as the holder for a later spawn that names none.
  poolParent = &_poolParent;
  self.SetParent(&_poolParent, true);
  self.SetLocalPosition(engine::Vector3(0.0f));
  self.SetLocalEulerAngles(engine::Vector3(0.0f));
  // The flight into a merge ends at scale zero, so the size has to be restored before reuse.
  self.SetLocalScale(engine::Vector3(1.0f));

  currMergeLevel = 1;
  boundPath = nullptr;
  distanceTravelled = 0.0f;
  currBoundPathIndex = 0;
  // Called for its side effect: it fetches the record that the timers below read, and they fall
  // back to 0 when there is none.
  HasData();
  currWeldDamage = 1;
  currRotateSpeedMultiplier = 1.0f;
  currRotateSpeedMultiplierTimer = weldSystemData ? weldSystemData->rotateSpeedMultiplierDecreaseTimer : 0.0f;
  isWeldingActive = false;
  // A parked welder's animator starts again from its defaults.
  if (welderModelAnimator) welderModelAnimator->SetBool(kWeldingFlag, false);
  currWeldingRotateSpeedDecreasePercent = 1.0f;
  currWeldDamageRate = currWeldDamageTimer = weldSystemData ? weldSystemData->initWeldDamageRate : 0.0f;
}

void Welder::InitPathMovementVariables(engine::PathCreator* _path, int _pathIndex, float _distanceTravelled) {
  distanceTravelled = _distanceTravelled;
  // The length is read once here and decides when the path counts as finished. A null path gives
  // 0, but HandleRotating skips a welder without a path, so no finish is announced for it.
  maxDistanceTravelled = _path ? _path->path().length() : 0.0f;
  boundPath = _path;
  currBoundPathIndex = _pathIndex;
  pathFollowState = PathFollowStates::Following;
}

// The follow state is left alone; the missing path is enough to stop HandleRotating.
void Welder::ResetPathMovementVariables() {
  boundPath = nullptr;
  distanceTravelled = 0.0f;
}

void Welder::SetCurrentSpeedInfo(float _currRotateSpeedMultiplier, float _currRotateSpeedMultiplierTimer) {
  if (!isActive) return;
  currRotateSpeedMultiplier = _currRotateSpeedMultiplier;
  currRotateSpeedMultiplierTimer = _currRotateSpeedMultiplierTimer;
}

int Welder::CalculateExtraWeldDamage(int _mergeLevel, int _factorPerMergeLevel) {
  if (_mergeLevel <= 0) return 0;
  // One of two neighbouring numbers is even, so the halving is exact: level 3 with factor 2 gives
  // 2 × (3 × 4 / 2) = 12.
  return _factorPerMergeLevel * (_mergeLevel * (_mergeLevel + 1) / 2);
}

void Welder::InitWeldVariables() {
  const WeldSystemDataSO& data = *weldSystemData;
  const float level = static_cast<float>(currMergeLevel);
  // The reduction already applies at level 1: with an initial 0.5 and 0.1 per level, level 1 waits
  // 0.4 and level 3 waits 0.2.
  currWeldDamageRate =
      std::max(data.initWeldDamageRate - data.weldDamageRateDecreaseAmountPerMergeLevel * level, kShortestRate);
  currWeldDamage =
      data.initWeldDamage + CalculateExtraWeldDamage(currMergeLevel, data.weldDamageIncreaseFactorPerMergeLevel);
  currWeldVisualCreateRate =
      std::max(data.initWeldVisualCreateRate - data.weldVisualCreateFactorPerMergeLevel * level, kShortestRate);
  // Zero timers let the first contact with a crack deal damage and leave marks without waiting.
  currWeldDamageTimer = 0.0f;
  currWeldVisualCreateTimer = 0.0f;
}

void Welder::OnIncreaseWelderSpeed(const Payload& _parameters) {
  (void)_parameters;
  if (!HasData()) return;
  const WeldSystemDataSO& data = *weldSystemData;
  // Each tap restarts the full countdown and adds to the boost up to its cap, so steady tapping
  // holds the boost at the maximum.
  currRotateSpeedMultiplierTimer = data.rotateSpeedMultiplierDecreaseTimer;
  currRotateSpeedMultiplier =
      std::min(currRotateSpeedMultiplier + data.rotateSpeedMultiplierIncreaseFactor, data.maxRotateSpeedMultiplier);
  currWeldRateTapMultiplierTimer = data.weldDamageRateTapMultiplierDecreaseTimer;
  currWeldRateTapMultiplier = std::min(currWeldRateTapMultiplier + data.weldDamageRateTapMultiplierIncreaseFactor,
                                       data.maxWeldDamageRateTapMultiplier);
}

// The boost is settled before movement uses it. The cast comes last, so a slowdown it switches on
// or off is felt by the next frame's movement.
void Welder::OnUpdate() {
  HandleRotateSpeedMultiplier();
  HandleRotating();
  HandleWeldingRay();
}

void Welder::HandleRotateSpeedMultiplier() {
  if (!isActive || !weldSystemData) return;
  const float dt = engine::Time::deltaTime();
  if (currRotateSpeedMultiplierTimer > 0.0f) {
    currRotateSpeedMultiplierTimer -= dt;
  } else {
    // Once the countdown is over the speed boost steps down towards 1 over several frames, whereas
    // the weld-rate reduction below drops to 0 at once.
    currRotateSpeedMultiplier =
        std::max(currRotateSpeedMultiplier - weldSystemData->rotateSpeedMultiplierDecreaseFactor, 1.0f);
  }
  if (currWeldRateTapMultiplierTimer > 0.0f) {
    currWeldRateTapMultiplierTimer -= dt;
  } else {
    currWeldRateTapMultiplier = 0.0f;
  }
  SetTrailVisible(currRotateSpeedMultiplier > kTrailShownAbove);
}

void Welder::SetTrailVisible(bool _visible) {
  engine::Trail* trail = speedMultiplierTrail.get();
  if (!trail) return;
  // This runs every frame, so the trail is touched only when its emitting state has to change.
  if (_visible && !trail->emitting()) {
    trail->SetEnabled(true);
    trail->SetEmitting(true);
  } else if (!_visible && trail->emitting()) {
    trail->SetEmitting(false);
    trail->SetEnabled(false);
  }
}

void Welder::HandleRotating() {
  if (!isActive || !boundPath || pathFollowState != PathFollowStates::Following) return;
  // The three factors multiply: speed 2, boost 1.5 and a welding factor of 0.5 move the welder 1.5
  // units per second.
  distanceTravelled += currSpeed * currRotateSpeedMultiplier * currWeldingRotateSpeedDecreasePercent *
                       engine::Time::deltaTime();
  const engine::VertexPath& vertices = boundPath->path();
  constexpr auto kStop = engine::EndOfPathInstruction::Stop;
  engine::Node& self = node();
  const engine::VertexPath::Pose pose = vertices.GetPoseAtDistance(distanceTravelled, kStop, pathSpan);
  self.SetPosition(pose.point);
  const engine::Quaternion& q = pose.rotation;
  self.SetRotation(engine::Quaternion(q.w, q.x, q.y, 0.0f));  // the roll part is dropped

  if (distanceTravelled < maxDistanceTravelled) return;
  // State is cleared before the announcement, so a listener that binds the next path during it is
  // not overwritten. The path index stays, as the payload carries it; any distance past the end is
  // dropped.
  pathFollowState = PathFollowStates::OnHold;
  boundPath = nullptr;
  distanceTravelled = 0.0f;
  Anounce(EventManager::OnWelderFinishedPath, Payload::Of(this, currBoundPathIndex, 0.0f));
}

void Welder::HandleWeldingRay() {
  if (!isActive || !weldSystemData || !rayPoint) return;
  const WeldSystemDataSO& data = *weldSystemData;
  engine::RaycastHit hit;
  if (!engine::Physics::SphereCast(rayPoint->position(), data.weldRayRadius, rayPoint->forward(), hit,
                                   data.weldRayLenght, data.weldingMask)) {
    DisableWelding();
    return;
  }
  // Any hit on the welding mask turns the welding look and slowdown on, but marks and damage need
  // a crack on the touched node or above it.
  EnableWelding();
  engine::Node* touched = hit.node();
  Crack* crack = touched ? touched->GetComponentInParent<Crack>() : nullptr;
  if (!crack) return;

  const float dt = engine::Time::deltaTime();
  // Both timers run only while a crack is under the cast; off it they keep their remaining time.
  if (currWeldVisualCreateTimer <= 0.0f) {
    CreateWeldVisuals(*crack, hit.point);
    currWeldVisualCreateTimer = currWeldVisualCreateRate;
  } else {
    currWeldVisualCreateTimer -= dt;
  }
  if (currWeldDamageTimer <= 0.0f) {
    crack->TakeDamage(hit.point, static_cast<float>(currWeldDamage));
    // Taps shorten the wait: an interval of 0.5 with a tap reduction of 0.2 gives 0.3.
    currWeldDamageTimer = std::max(currWeldDamageRate - currWeldRateTapMultiplier, kShortestRate);
  } else {
    currWeldDamageTimer -= dt;
  }
}

void Welder::EnableWelding() {
  // The cast calls this on every frame of contact; the guard starts the effects once per contact.
  // The record is read unchecked below, relying on the caller's test.
  if (isWeldingActive) return;
  isWeldingActive = true;
  if (welderModelAnimator) welderModelAnimator->SetBool(kWeldingFlag, true);
  currWeldingRotateSpeedDecreasePercent = weldSystemData->weldingRotateSpeedDecreasePercent;
  if (welderHitVFX) welderHitVFX->Play();
  if (welderVFX) welderVFX->Play();
}

void Welder::DisableWelding() {
  if (!isWeldingActive) return;
  isWeldingActive = false;
  if (welderModelAnimator) welderModelAnimator->SetBool(kWeldingFlag, false);
  currWeldingRotateSpeedDecreasePercent = 1.0f;
  if (welderHitVFX) welderHitVFX->Stop();
  if (welderVFX) welderVFX->Stop();
}

void Welder::CreateWeldVisuals(Crack& _crack, engine::Vector3 _hitPosition) {
  if (!_crack.GetWeldHolder() || !WeldPoolManager::Instance()) return;
  const WeldSystemDataSO& data = *weldSystemData;
  const int count = engine::Random::Range(data.weldSpawnMinCount, data.weldSpawnMaxCount);
  PlaceWeldMarks(_crack, _hitPosition, count, data.weldSpawnOffsetRandomizer);
}

void Welder::SendToMerge(engine::Node& _target) {
  engine::Node& self = node();
  // Cleared first, so that path movement no longer competes with the flight.
  isActive = false;
  engine::Tweens::Kill(&self, false);
  Anounce(EventManager::OnWelderRemoved, Payload::Of(this));
  self.SetParent(&_target, true);

  const float duration = weldSystemData ? weldSystemData->welderMergeDuration : 0.0f;
  const engine::Ease ease = weldSystemData ? weldSystemData->welderMergeEase : engine::Ease::InBack;
  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.Join(engine::TweenLocalPosition(self, engine::Vector3(0.0f), duration).SetEase(ease))
      .Join(engine::TweenLocalRotation(self, engine::Vector3(0.0f), duration).SetEase(ease))
      .Join(engine::TweenLocalScale(self, engine::Vector3(0.0f), duration).SetEase(ease));
  // Naming the node as target lets the Kill call in DisableFromPool find this flight.
  sequence.SetTarget(&self);
  sequence.SetLink(self);
  // The welder is held by a Ref and tested, as it may be gone by the time the flight ends.
  sequence.OnComplete([welder = engine::Ref<Welder>(this)] {
    if (!welder) return;
    if (WelderPoolManager* pool = WelderPoolManager::Instance()) pool->AddToPool(welder.get());
  });
}
