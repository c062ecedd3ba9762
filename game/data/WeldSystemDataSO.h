#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Template.h"
#include "engine/tween/Ease.h"

namespace engine {
class Material;
}

// Tuning of routes, welders, merging and weld marks. Rates are periods in seconds; a
// "Max" count bound is excluded from its draw, a "Min" one included.
struct WeldSystemDataSO {
  int routeWelderCapacity = 10;
  bool isRoutesSpawnsWithWelder = false;
  float initWelderRotateSpeed = 5.0f;
  float rotateSpeedMergePowFactor = 5.0f;
  float maxRotateSpeedMultiplier = 1.5f;
  float rotateSpeedMultiplierIncreaseFactor = 0.2f;
  float rotateSpeedMultiplierDecreaseFactor = 0.4f;
  float rotateSpeedMultiplierDecreaseTimer = 0.75f;
  float weldingRotateSpeedDecreasePercent = 0.5f;
  float initWeldDamageRate = 0.5f;
  int initWeldDamage = 1;
  float weldDamageRateDecreaseAmountPerMergeLevel = 0.1f;
  int weldDamageIncreaseFactorPerMergeLevel = 1;
  float initWeldVisualCreateRate = 0.2f;
  float weldVisualCreateFactorPerMergeLevel = 0.04f;
  std::uint32_t weldingMask = 0;
  float weldRayLenght = 4.0f;
  float weldRayRadius = 0.3f;
  float weldSpawnOffsetRandomizer = 0.1f;
  int weldSpawnMinCount = 2;
  int weldSpawnMaxCount = 5;
  int weldTapSpawnMinCount = 1;
  int weldTapSpawnMaxCount = 4;
  float weldSpawnYClampOffset = 0.125f;
  float weldDisableDuration = 20.0f;
  float weldInitDisableDuration = 10.0f;
  float maxWeldDamageRateTapMultiplier = 0.45f;
  float weldDamageRateTapMultiplierIncreaseFactor = 0.09f;
  float weldDamageRateTapMultiplierDecreaseTimer = 0.75f;
  int mergeConditionCount = 3;
  int maxMergeLevel = 5;
  // Set by the scene: builders of a Route hierarchy.
  engine::Template baseRouteTemplate;
  engine::Template extraRouteTemplate;
  float welderDistanceOffset = 5.0f;
  float baseRouteOffset = 5.0f;
  float extraRoutesOffset = 2.0f;
  // Set by the scene.
  std::shared_ptr<engine::Material> weldHotMaterial;
  std::shared_ptr<engine::Material> weldCoolMaterial;
  float welderMergeDuration = 0.1f;
  engine::Ease welderMergeEase = engine::Ease::InBack;
  float weldCoolDuration = 1.0f;
  float weldCoolDelay = 0.5f;
};
