#include "game/boiler/Crack.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/tween/LookTweens.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "game/boiler/Weld.h"
#include "game/core/Utils.h"
#include "game/data/DataManager.h"
#include "game/flow/AudioManager.h"
#include "game/flow/SoundTypes.h"
#include "game/flow/VibrationManager.h"
#include "game/pools/CrackPoolManager.h"

namespace {

// The reveal: at once to the first value, a short tween to the second, then three stages
// of a pause and a tween, each stage a step further down.
constexpr float kRevealStart = 0.55f;
constexpr float kRevealStep = 0.275f;
constexpr float kRevealFirstDuration = 0.1f;
constexpr float kRevealPause = 1.0f;
constexpr float kRevealStageDuration = 0.25f;
constexpr int kRevealStages = 3;
// Between the end of the shrink and the return to the pool.
constexpr float kRemoveWait = 0.25f;

}  // namespace

void Crack::OnCreate() {
  _transform = &node();
  // A crack is reused for the whole game: its weld list starts at the size a crack's life
  // usually reaches, and grows past it at most once.
  activeWelds.reserve(kUsualWelds);
  removingWelds.reserve(kUsualWelds);
  if (waterSplashVFX) waterSplashEmissionModule = waterSplashVFX->emission();
  if (waterSplashExtraVFX) waterSplashExtraEmissionModule = waterSplashExtraVFX->emission();
  // A vertical crack's reveal tweens its own material: made now, so that the first reveal of
  // each crack in play takes no allocation.
  if (crackVerticalMRenderer) crackVerticalMRenderer->PrepareInstance();
}

void Crack::Register(bool _isActive) {
  EventManager::OnWaterStartsFilling.Set<&Crack::OnWaterStartsFilling>(_isActive, this);
  EventManager::OnWaterStartsEmptying.Set<&Crack::OnWaterStartsEmptying>(_isActive, this);
}

bool Crack::HasData() {
  if (!boilerSystemData) {
    if (DataManager* data = DataManager::Instance()) boilerSystemData = data->boilerSystemData;
  }
  return boilerSystemData != nullptr;
}

void Crack::SpawnFromPool(engine::Node& _spawnParent, engine::Vector3 _localOffset, engine::Vector3 _localRot,
                          int _currHp, int _crackLevel, bool _isVertical, engine::Node* _holderParent) {
  if (!HasData()) {
    engine::Log::Warning("A crack has no boiler tuning record; it is not spawned");
    return;
  }
  const BoilerSystemDataSO& data = *boilerSystemData;
  engine::Node& self = node();
  self.SetParent(&_spawnParent, true);
  if (_isVertical) _localOffset = engine::Vector3(0.0f, data.verticalCrackInityY, 0.0f);
  self.SetLocalPosition(_localOffset);
  self.SetLocalEulerAngles(_localRot);
  if (engine::Node* holder = _holderParent ? _holderParent : poolParent.get()) self.SetParent(holder, true);
  boilerSpawnParent = &_spawnParent;

  const float factor = _isVertical ? data.crackVerticalHpFactor : 1.0f;
  currHp = spawnHp = factor * static_cast<float>(_currHp);
  crackLevel = _isVertical ? _crackLevel * 2 : _crackLevel;

  if (crackMRenderer && !data.crackMaterials.empty()) {
    const int pick = engine::Random::Range(0, static_cast<int>(data.crackMaterials.size()));
    crackMRenderer->SetSharedMaterial(data.crackMaterials[static_cast<std::size_t>(pick)]);
  }
  if (crackVerticalMRenderer) crackVerticalMRenderer->SetSharedMaterial(data.crackVerticalMaterial);
  RefreshSprayRate();

  isVertical = _isVertical;
  if (crackHorizontal) crackHorizontal->SetActive(!isVertical);
  if (crackVertical) crackVertical->SetActive(isVertical);

  self.SetActive(true);
  if (mainCollider) mainCollider->SetEnabled(true);
  CreateCrackFeeling(HapticImpact::Heavy, isVertical, true);
  canCheckWater = true;
  if (isVertical) StartVerticalReveal();
}

void Crack::CreateCrackFeeling(HapticImpact _vibrationType, bool _isBigShake, bool _useAudio) {
  VibrationManager::SingleImpact(_vibrationType, false);
  Anounce(EventManager::OnCameraShake, Payload::Of(_isBigShake));
  if (!_useAudio) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->Play(SoundTypes::OnCrackSpawn);
}

void Crack::StartVerticalReveal() {
  if (!crackVerticalMRenderer) return;
  engine::MeshRenderer& look = *crackVerticalMRenderer;
  look.material().SetFloat(engine::kWipeRevealFloat, kRevealStart);
  const char* const wipe = engine::kWipeRevealFloat.c_str();
  engine::Sequence reveal = engine::Tweens::NewSequence();
  reveal.Append(engine::TweenMaterialFloat(look, wipe, kRevealStart - kRevealStep, kRevealFirstDuration));
  const engine::Ref<Crack> self(this);
  for (int stage = 1; stage <= kRevealStages; ++stage) {
    reveal.AppendInterval(kRevealPause);
    reveal.AppendCallback([self] {
      if (self) self->CreateCrackFeeling(HapticImpact::Medium, false, true);
    });
    const float target = kRevealStart - kRevealStep - static_cast<float>(stage) * kRevealStep;
    reveal.Append(engine::TweenMaterialFloat(look, wipe, target, kRevealStageDuration));
  }
  // Tagged with the crack rather than its node, so that the death's kill leaves it running;
  // parking the crack ends it.
  reveal.SetEase(engine::Ease::Linear).SetLink(*this).SetTarget(this);
}

void Crack::OnUpdate() {
  if (canCheckWater) CheckWater();
}

void Crack::CheckWater() {
  if (!rayPoint) return;
  engine::RaycastHit hit;
  const bool inWater = engine::Physics::Raycast(rayPoint->position(), rayPoint->forward(), hit,
                                                boilerSystemData->crackRayLenght, boilerSystemData->boilerTriggerMask);
  if (isWaterFlowingActive && !inWater) {
    StopLeaking();
    Anounce(EventManager::OnCrackAffectDecrease, AffectPayload());
  } else if (!isWaterFlowingActive && inWater) {
    StartLeaking();
    Anounce(EventManager::OnCrackAffectIncrease, AffectPayload());
  }
}

// The water finding the crack hisses once, as it starts to spray.
void Crack::StartLeaking() {
  isWaterFlowingActive = true;
  if (AudioManager* audio = AudioManager::Instance()) audio->Play(SoundTypes::OnCrackLeak);
  if (waterSplashVFX) waterSplashVFX->Play();
  if (waterSplashExtraVFX) waterSplashExtraVFX->Play();
}

void Crack::StopLeaking() {
  isWaterFlowingActive = false;
  if (waterSplashVFX) waterSplashVFX->Stop();
  if (waterSplashExtraVFX) waterSplashExtraVFX->Stop();
}

void Crack::RefreshSprayRate() {
  const float rate = currHp * static_cast<float>(boilerSystemData->crackWaterEmissionPerHpPoint);
  waterSplashEmissionModule.SetRateOverTime(rate);
  waterSplashExtraEmissionModule.SetRateOverTime(rate);
}

Payload Crack::AffectPayload() const {
  const float fraction = spawnHp > 0.0f ? std::clamp(currHp / spawnHp, 0.0f, 1.0f) : 0.0f;
  return Payload::Of(fraction, static_cast<std::int32_t>(crackLevel));
}

void Crack::OnWaterStartsFilling(const Payload&) {
  // A dying crack stays out of the water: it has already given back its effect on the boiler.
  canCheckWater = !isDied;
}

void Crack::OnWaterStartsEmptying(const Payload&) {
  canCheckWater = false;
  if (isWaterFlowingActive) StopLeaking();
}

void Crack::TakeDamage(engine::Vector3 _hitPosition, float _damage) {
  (void)_hitPosition;
  currHp -= _damage;
  if (isDied) return;
  if (IsDied()) {
    Die();
  } else {
    RefreshSprayRate();
  }
}

void Crack::Die() {
  if (isDied) return;
  isDied = true;
  if (mainCollider) mainCollider->SetEnabled(false);
  canCheckWater = false;
  Anounce(EventManager::OnCrackAffectDecrease, AffectPayload());
  Anounce(EventManager::OnCrackRemoved, Payload::Of(this));
  VibrationManager::SingleImpact(HapticImpact::Medium, false);
  // The leaking flag keeps its value until the crack is parked.
  if (waterSplashVFX) waterSplashVFX->Stop();
  if (waterSplashExtraVFX) waterSplashExtraVFX->Stop();

  engine::Tweens::Kill(&node());
  const int axis = isVertical ? 0 : 1;
  const engine::Ref<Crack> self(this);
  engine::TweenLocalScaleAxis(node(), axis, 0.0f, boilerSystemData->crackRemoveDuration)
      .SetEase(engine::Ease::Linear)
      .SetLink(*this)
      .SetTarget(this)
      .OnComplete([self] {
        if (self) self->StartDisableCycle();
      });
}

void Crack::StartDisableCycle() {
  engine::StartRoutine(*this, VornUtils::Utils::DelayerCor(kRemoveWait, [this] { FinishRemoval(); }));
}

void Crack::FinishRemoval() {
  // The list is walked from the spare one, so that a removal adding marks meanwhile cannot
  // change it under the walk; both keep their storage for the crack's next use.
  std::vector<engine::Ref<Weld>>& welds = removingWelds;
  welds.swap(activeWelds);
  for (const engine::Ref<Weld>& weld : welds) {
    if (weld) weld->TriggerRemove();
  }
  welds.clear();
  if (CrackPoolManager* pool = CrackPoolManager::Instance()) pool->AddToPool(this);
}

void Crack::AddWeldToList(Weld* _weld) {
  if (_weld) activeWelds.emplace_back(_weld);
}

void Crack::DisableFromPool(engine::Node& _poolParent) {
  engine::Node& self = node();
  self.SetActive(false);
  // A parked crack animates nothing: a reveal still running would otherwise play its
  // feelings on the crack's next spawn, and a shrink cut short by a scene unload would
  // flatten it.
  engine::Tweens::Kill(this, false);
  if (isWaterFlowingActive) StopLeaking();
  poolParent = &_poolParent;
  self.SetParent(&_poolParent, false);
  self.SetLocalPosition(engine::Vector3(0.0f));
  self.SetLocalEulerAngles(engine::Vector3(0.0f));
  self.SetLocalScale(engine::Vector3(1.0f));
  HasData();
  spawnHp = 0.0f;
  canCheckWater = false;
  crackLevel = 1;
  currHp = boilerSystemData ? static_cast<float>(boilerSystemData->crackInitHp) : 0.0f;
  isDied = false;
  if (mainCollider) mainCollider->SetEnabled(false);
  activeWelds.clear();
  isVertical = false;
}
