/*
 * Runs one weld mark from placement to parking. Spawning sets it on the crack's line and starts a
 * delay; when that ends, a flag lets the per-frame update blend the material from hot to cool.
 * Removal is a second delay that ends in the pool manager. Parking resets the timer, fraction and
 * flag, which spawning leaves alone, so a mark has to be parked between two uses to start hot
 * again.
 */
#include "game/boiler/Weld.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/tween/Tweens.h"
#include "game/boiler/Crack.h"
#include "game/core/Utils.h"
#include "game/data/DataManager.h"
#include "game/flow/VibrationManager.h"
#include "game/pools/WeldPoolManager.h"

void Weld::OnCreate() { _transform = &node(); }

// Looks the record up on first need and keeps it; while it is still null, each call tries again.
bool Weld::HasData() {
  if (!weldSystemData) {
    if (DataManager* data = DataManager::Instance()) weldSystemData = data->weldSystemData;
  }
  return weldSystemData != nullptr;
}

void Weld::SpawnFromPool(engine::Node& _spawnParent, engine::Vector3 _localOffset, engine::Vector3 _localRot,
                         Crack& _crack, engine::Node* _holderParent) {
  if (!HasData()) {
    engine::Log::Warning("A weld mark has no weld tuning record; it is not placed");
    return;
  }
  engine::Node& self = node();
  self.SetParent(&_spawnParent, true);
  self.SetLocalPosition(_localOffset);
  self.SetLocalEulerAngles(_localRot);

  // Onto the crack's line, on the world axes: across a vertical crack the band is twice as wide.
  const engine::Vector3 p = self.position();
  const engine::Vector3 s = _spawnParent.position();
  const float a = weldSystemData->weldSpawnYClampOffset;
  engine::Vector3 placed = p;
  // The crack's own axis keeps the hit coordinate and the other is redrawn around the spawn
  // parent. With an offset of 0.1 and a parent at x = 2, a vertical crack's mark lands between x =
  // 1.8 and 2.2.
  if (_crack.isVertical) {
    placed.x = engine::Random::Range(s.x - 2.0f * a, s.x + 2.0f * a);
  } else {
    placed.y = engine::Random::Range(s.y - a, s.y + a);
  }
  self.SetPosition(placed);

  if (engine::Node* holder = _holderParent ? _holderParent : poolParent.get()) self.SetParent(holder, true);
  self.SetActive(true);
  if (mainCollider) mainCollider->SetEnabled(true);
  VibrationManager::SingleImpact(HapticImpact::Light, false);
  InitWeld();
}

// Reads the record unchecked, so it relies on the caller having passed HasData.
void Weld::InitWeld() {
  engine::Tweens::Kill(&node());
  engine::StartRoutine(*this, VornUtils::Utils::DelayerCor(weldSystemData->weldCoolDelay, [this] { isCoolingActive = true; }));
}

void Weld::OnUpdate() {
  if (isCoolingActive) HandleHeatCooling();
}

void Weld::HandleHeatCooling() {
  const float duration = weldSystemData->weldCoolDuration;
  // Tested before time is added, so the frame that reaches the duration still blends. With
  // duration 1 and steps of 0.4, the fractions are 0.4, 0.8 and 1.2; the next frame clears the
  // flag and returns below.
  if (currCoolingTimer >= duration) {
    isCoolingActive = false;  // this frame is the last
  } else {
    currCoolingTimer += engine::Time::deltaTime();
  }
  if (currCoolingPercent > 1.0f) return;
  // A zero duration gives 1 at once, a full cool look without dividing by zero.
  currCoolingPercent = duration > 0.0f ? currCoolingTimer / duration : 1.0f;
  const auto& hot = weldSystemData->weldHotMaterial;
  const auto& cool = weldSystemData->weldCoolMaterial;
  // The blend goes into the renderer's own material, made once from the hot look.
  if (weldMRenderer && hot && cool) weldMRenderer->material().Lerp(*hot, *cool, currCoolingPercent);
}

// Cooling is left untouched, so a mark still blending goes on during this delay.
void Weld::TriggerRemove() {
  if (!HasData()) return;
  engine::StartRoutine(*this, VornUtils::Utils::DelayerCor(weldSystemData->weldDisableDuration, [this] { TriggerDisable(); }));
}

void Weld::TriggerDisable() {
  engine::Tweens::Kill(&node());
  if (mainCollider) mainCollider->SetEnabled(false);
  if (WeldPoolManager* pool = WeldPoolManager::Instance()) pool->AddToPool(this);
}

void Weld::DisableFromPool(engine::Node& _poolParent) {
  engine::Node& self = node();
  self.SetActive(false);
  poolParent = &_poolParent;
  self.SetParent(&_poolParent, false);
  self.SetLocalPosition(engine::Vector3(0.0f));
  self.SetLocalEulerAngles(engine::Vector3(0.0f));
  self.SetLocalScale(engine::Vector3(1.0f));
  if (contentParent) contentParent->SetLocalScale(engine::Vector3(1.0f));
  HasData();
  if (mainCollider) mainCollider->SetEnabled(false);
  if (weldMRenderer && weldSystemData) {
    weldMRenderer->SetSharedMaterial(weldSystemData->weldHotMaterial);
    // The instance the cooling blends into is made now, while parked, not in play.
    weldMRenderer->PrepareInstance();
  }
  currCoolingTimer = 0.0f;
  currCoolingPercent = 0.0f;
  isCoolingActive = false;
}
