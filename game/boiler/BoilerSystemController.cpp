#include "game/boiler/BoilerSystemController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animator.h"
#include "engine/store/SaveStore.h"
#include "engine/tween/LookTweens.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "game/boiler/Crack.h"
#include "game/core/Utils.h"
#include "game/data/StoredValues.h"
#include "game/economy/UpgradeManager.h"
#include "game/flow/AudioManager.h"
#include "game/flow/SoundTypes.h"

namespace {
constexpr int kFillBlendShape = 0;
constexpr int kScaleAxisY = 1;
constexpr float kMaxVolumeScaleY = 100.0f;
constexpr const char* kFountainTrigger = "Trigger";
// The water's rumble at an empty tank's first drop, rising to full volume at the brim.
constexpr float kQuietestWater = 0.25f;
}  // namespace

const char* BoilerSystemController::WaterFillStatesName(WaterFillStates state) {
  switch (state) {
    case WaterFillStates::OnHold:
      return "OnHold";
    case WaterFillStates::Filling:
      return "Filling";
    case WaterFillStates::Emptying:
      return "Emptying";
  }
  return "?";
}

void BoilerSystemController::Register(bool _isActive) {
  UpgradeManager::OnSomethingUpgrade.Set<&BoilerSystemController::OnSomethingUpgrade>(_isActive, this);
  EventManager::OnCrackAffectIncrease.Set<&BoilerSystemController::OnCrackAffectIncrease>(_isActive, this);
  EventManager::OnCrackAffectDecrease.Set<&BoilerSystemController::OnCrackAffectDecrease>(_isActive, this);
  EventManager::OnCrackRemoved.Set<&BoilerSystemController::OnCrackRemoved>(_isActive, this);
  EventManager::OnWeldSystemUpdated.Set<&BoilerSystemController::OnWeldSystemUpdated>(_isActive, this);
}

void BoilerSystemController::OnStart() {
  LoadWater();
  CalculateCrackSpawnRate();
  StartWaterFillCycle();
}

void BoilerSystemController::OnUpdate() {
  CalculateWaterFillPercent();
  KeepWater();
  HandleWaterFill();
  HandleWaterSound();
  HandleCrackSpawning();
  // Crack spawning comes third, seeing the fraction of this frame.
}

void BoilerSystemController::OnDisable() {
  Operator::OnDisable();
  // The water of the last second, unless the process ends without its scene's teardown. A
  // controller that never started has read nothing and keeps nothing.
  if (waterLoaded_) SaveWater();
}

// Handlers.

void BoilerSystemController::OnSomethingUpgrade(UpgradeTypes _upgradeType, Upgrade* _upgrade) {
  (void)_upgrade;
  if (_upgradeType == UpgradeTypes::Sell) SellCycle();
}

void BoilerSystemController::OnCrackAffectIncrease(const Payload& _parameters) {
  const int crackLevel = _parameters.GetInt(1);
  currWaterSpeedDecreaserMultiplier -= boilerSystemData->crackWaterSpeedDecreaserValue * static_cast<float>(crackLevel);
}

void BoilerSystemController::OnCrackAffectDecrease(const Payload& _parameters) {
  const int crackLevel = _parameters.GetInt(1);
  currWaterSpeedDecreaserMultiplier = std::min(
      currWaterSpeedDecreaserMultiplier + boilerSystemData->crackWaterSpeedDecreaserValue * static_cast<float>(crackLevel),
      1.0f);
}

void BoilerSystemController::OnCrackRemoved(const Payload& _parameters) {
  RemoveCrackFromList(_parameters.Get<Crack>(0));
}

void BoilerSystemController::OnWeldSystemUpdated(const Payload& _parameters) {
  (void)_parameters;
  CalculateCrackSpawnRate();
}

// Water.

void BoilerSystemController::StartWaterFillCycle() {
  if (waterFillState == WaterFillStates::Filling) return;
  waterFillState = WaterFillStates::Filling;
  Anounce(EventManager::OnWaterStartsFilling, Payload());
  currCrackSpawnTimer = boilerSystemData->crackInitSpawnRate;
  boilerCollider->SetEnabled(true);
  canUpdateSellFunction = true;
  upWaterfallLoopVFX->Play();
}

void BoilerSystemController::CalculateWaterFillPercent() {
  if (waterFillState == WaterFillStates::Emptying) return;
  const BoilerSystemDataSO& data = *boilerSystemData;
  currWaterFillValue += data.initWaterFillSpeed * currWaterSpeedDecreaserMultiplier * engine::Time::deltaTime();
  // The fraction comes from the value before it is clamped, and is clamped on its own.
  currWaterFillPercent = VornUtils::Utils::GetPercentageValue(currWaterFillValue, 0.0f, data.waterMaxFillValue, false);
  currWaterFillValue = std::clamp(currWaterFillValue, 0.0f, data.waterMaxFillValue);
  currWaterFillPercent = std::clamp(currWaterFillPercent, 0.0f, 1.0f);
  Anounce(EventManager::OnSendCurrentWaterFillAmount, Payload::Of(currWaterFillPercent));

  if (canUpdateSellFunction && currWaterFillPercent >= data.waterSellablePercent) {
    canUpdateSellFunction = false;
    Anounce(EventManager::OnWaterSellStateUpdate, Payload::Of(true));
  }
}

void BoilerSystemController::HandleWaterFill() {
  if (waterFillState != WaterFillStates::Filling) return;
  const float weight = currWaterFillPercent * 100.0f;
  boilerFillSmRenderer->SetBlendShapeWeight(kFillBlendShape, weight);
  boilerColliderTransform->SetLocalScale({1.0f, std::clamp(weight + 1.0f, 1.0f, kMaxVolumeScaleY), 1.0f});
}

// The loop plays for as long as the tank shows water, filling or sinking after a sale, as
// loud as the water is high; an empty tank is silent. With the sound switched off the
// manager plays nothing, so the loop starts again once it is switched back on.
void BoilerSystemController::HandleWaterSound() {
  AudioManager* audio = AudioManager::Instance();
  if (!audio) return;
  const float shown = std::clamp(boilerFillSmRenderer->GetBlendShapeWeight(kFillBlendShape) / 100.0f, 0.0f, 1.0f);
  if (shown <= 0.0f) {
    if (audio->IsPlaying(SoundTypes::WaterLoop)) audio->Stop(SoundTypes::WaterLoop);
    return;
  }
  if (!audio->IsPlaying(SoundTypes::WaterLoop)) audio->Play(SoundTypes::WaterLoop);
  audio->AdjustVolume(SoundTypes::WaterLoop, kQuietestWater + (1.0f - kQuietestWater) * shown);
}

void BoilerSystemController::SellCycle() {
  if (waterFillState == WaterFillStates::Emptying) return;
  waterFillState = WaterFillStates::Emptying;
  boilerCollider->SetEnabled(false);
  Anounce(EventManager::OnWaterStartsEmptying, Payload());
  Anounce(EventManager::OnWaterSellStateUpdate, Payload::Of(false));

  engine::Tweens::Kill(&node());
  currWaterFillValue = 0.0f;
  currWaterFillPercent = 0.0f;
  currWaterSpeedDecreaserMultiplier = 1.0f;
  SaveWater();  // in the sale's batch: sold water never comes back after a crash
  Anounce(EventManager::OnSendCurrentWaterFillAmount, Payload::Of(0.0f));

  upWaterfallLoopVFX->Stop();
  StartWaterFountainCycle();
  BuildEmptyingSequence();
}

void BoilerSystemController::StartWaterFountainCycle() {
  sellFountainAnimator->ResetTrigger(kFountainTrigger);
  sellFountainAnimator->SetTrigger(kFountainTrigger);
  sellFountainWaterVFX->Play();
}

// The shown level and the water volume sink together; the stored fraction is already 0.
// The sequence is tagged with this node, which is what a new sell cycle kills.
void BoilerSystemController::BuildEmptyingSequence() {
  const float duration = boilerSystemData->waterEmptyingTweenDuration;
  engine::Ref<BoilerSystemController> self(this);
  engine::Tweens::NewSequence()
      .Join(engine::TweenBlendShapeWeight(*boilerFillSmRenderer, kFillBlendShape, 0.0f, duration))
      .Join(engine::TweenLocalScaleAxis(*boilerColliderTransform, kScaleAxisY, 1.0f, duration))
      .SetEase(engine::Ease::Linear)
      .SetLink(node())
      .SetTarget(&node())
      .OnComplete([self] {
        if (BoilerSystemController* controller = self.get()) controller->StartWaterFillCycle();
      });
}

// Water kept between runs.

// The fill cycle then goes on from this water: the first frame announces it sellable when it
// is over the sellable fraction.
void BoilerSystemController::LoadWater() {
  const float most = boilerSystemData->waterMaxFillValue;
  currWaterFillValue = StoredValues::LoadFloat(engine::SaveStore::Current(), kWaterKey, 0.0f, 0.0f, most);
  currWaterFillPercent = most > 0.0f ? std::clamp(currWaterFillValue / most, 0.0f, 1.0f) : 0.0f;
  savedWaterFillValue_ = currWaterFillValue;
  sinceWaterSaved_ = 0.0f;
  waterLoaded_ = true;
}

void BoilerSystemController::KeepWater() {
  sinceWaterSaved_ += engine::Time::deltaTime();
  if (sinceWaterSaved_ >= kWaterSaveInterval) SaveWater();
}

void BoilerSystemController::SaveWater() {
  sinceWaterSaved_ = 0.0f;
  if (currWaterFillValue == savedWaterFillValue_) return;
  engine::SaveStore::Current().SetFloat(kWaterKey, currWaterFillValue);
  savedWaterFillValue_ = currWaterFillValue;
}
