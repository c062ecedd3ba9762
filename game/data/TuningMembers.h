#pragma once
#include "engine/tween/Ease.h"
#include "game/data/BoilerSystemDataSO.h"
#include "game/data/CameraDataSO.h"
#include "game/data/InputDataSO.h"
#include "game/data/MoneySystemDataSO.h"
#include "game/data/UpgradeDataSO.h"
#include "game/data/UpgradeTypes.h"
#include "game/data/WeldSystemDataSO.h"

// The members of each tuning record as they appear in its file, in declaration order. A
// visitor is an engine::JsonMemberReader or engine::JsonMemberWriter (or anything with the
// same calls); the one list serves loading and writing.

inline constexpr const char* kSetBySceneMaterial = "materials are set by the scene, not by tuning files";
inline constexpr const char* kSetBySceneTemplate =
    "route templates are set by the scene, not by tuning files";

template <typename Visitor>
void VisitTuningMembers(Visitor& v, BoilerSystemDataSO& d) {
  v.Float("initWaterFillSpeed", d.initWaterFillSpeed);
  v.Float("waterEmptyingTweenDuration", d.waterEmptyingTweenDuration);
  v.Float("waterSellablePercent", d.waterSellablePercent);
  v.Float("waterMaxFillValue", d.waterMaxFillValue);
  v.Int("maxActiveCrackCount", d.maxActiveCrackCount);
  v.Float("crackInitSpawnRate", d.crackInitSpawnRate);
  v.Float("crackSpawnRateChangePerWelder", d.crackSpawnRateChangePerWelder);
  v.Float("crackMinSpawnRate", d.crackMinSpawnRate);
  v.Int("crackInitHp", d.crackInitHp);
  v.Float("crackVerticalHpFactor", d.crackVerticalHpFactor);
  v.Int("crackExtraHpPerMergeLevel", d.crackExtraHpPerMergeLevel);
  v.Float("crackWaterSpeedDecreaserValue", d.crackWaterSpeedDecreaserValue);
  v.Float("crackWaterSpeedDecreaserPerCrackLevel", d.crackWaterSpeedDecreaserPerCrackLevel);
  v.Float("crackVerticalSpawnChancePercent", d.crackVerticalSpawnChancePercent);
  v.Float("verticalCrackInityY", d.verticalCrackInityY);
  v.Float("crackRayLenght", d.crackRayLenght);
  v.Mask("boilerTriggerMask", d.boilerTriggerMask);
  v.Int("crackWaterEmissionPerHpPoint", d.crackWaterEmissionPerHpPoint);
  v.Float("crackRemoveDuration", d.crackRemoveDuration);
  v.Excluded("crackVerticalMaterial", kSetBySceneMaterial);
  v.Excluded("crackMaterials", kSetBySceneMaterial);
}

template <typename Visitor>
void VisitTuningMembers(Visitor& v, CameraDataSO& d) {
  v.Bool("useCameraShake", d.useCameraShake);
  v.Float("shakeValue", d.shakeValue);
  v.Float("bigShakeValue", d.bigShakeValue);
  v.Float("shakeDuration", d.shakeDuration);
}

template <typename Visitor>
void VisitTuningMembers(Visitor& v, InputDataSO& d) {
  v.Mask("tapOnCracksMask", d.tapOnCracksMask);
  v.Float("tapDamageOnCrackHpPercent", d.tapDamageOnCrackHpPercent);
  v.Float("rotateSpeed", d.rotateSpeed);
  v.Bool("rotateClockWise", d.rotateClockWise);
  v.Float("swipeTutorialActivateDelay", d.swipeTutorialActivateDelay);
  v.Float("swipeTutorialDisableDelay", d.swipeTutorialDisableDelay);
  v.Int("tapOnCrackTutorialMaxCount", d.tapOnCrackTutorialMaxCount);
  v.Float("tapOnCrackTutorialDisableDuration", d.tapOnCrackTutorialDisableDuration);
}

template <typename Visitor>
void VisitTuningMembers(Visitor& v, MoneySystemDataSO& d) {
  v.Int("moneyOnCrackRemove", d.moneyOnCrackRemove);
  v.Int("moneyIncrementOnPerCrackLevel", d.moneyIncrementOnPerCrackLevel);
  v.Int("moneyInitFullTankValue", d.moneyInitFullTankValue);
  v.Int("moneyIncrementPerWelder", d.moneyIncrementPerWelder);
}

// The properties go through their getters and setters.
template <typename Visitor>
void VisitTuningMembers(Visitor& v, UpgradeDataSO& d) {
  UpgradeTypes type = d.UpgradeType();
  v.Enum("UpgradeType", type, kAllUpgradeTypes, UpgradeTypesName);
  d.SetUpgradeType(type);
  int startCost = d.UpgradeStartCost();
  v.Int("UpgradeStartCost", startCost);
  d.SetUpgradeStartCost(startCost);
  float costFactor = d.UpgradeCostIncreaseFactor();
  v.Float("UpgradeCostIncreaseFactor", costFactor);
  d.SetUpgradeCostIncreaseFactor(costFactor);
  int maxCount = d.MaxUpgradeCount();
  v.Int("MaxUpgradeCount", maxCount);
  d.SetMaxUpgradeCount(maxCount);
  float initValue = d.InitValue();
  v.Float("InitValue", initValue);
  d.SetInitValue(initValue);
  float valueFactor = d.ValueUpgradeFactor();
  v.Float("ValueUpgradeFactor", valueFactor);
  d.SetValueUpgradeFactor(valueFactor);
}

template <typename Visitor>
void VisitTuningMembers(Visitor& v, WeldSystemDataSO& d) {
  v.Int("routeWelderCapacity", d.routeWelderCapacity);
  v.Bool("isRoutesSpawnsWithWelder", d.isRoutesSpawnsWithWelder);
  v.Float("initWelderRotateSpeed", d.initWelderRotateSpeed);
  v.Float("rotateSpeedMergePowFactor", d.rotateSpeedMergePowFactor);
  v.Float("maxRotateSpeedMultiplier", d.maxRotateSpeedMultiplier);
  v.Float("rotateSpeedMultiplierIncreaseFactor", d.rotateSpeedMultiplierIncreaseFactor);
  v.Float("rotateSpeedMultiplierDecreaseFactor", d.rotateSpeedMultiplierDecreaseFactor);
  v.Float("rotateSpeedMultiplierDecreaseTimer", d.rotateSpeedMultiplierDecreaseTimer);
  v.Float("weldingRotateSpeedDecreasePercent", d.weldingRotateSpeedDecreasePercent);
  v.Float("initWeldDamageRate", d.initWeldDamageRate);
  v.Int("initWeldDamage", d.initWeldDamage);
  v.Float("weldDamageRateDecreaseAmountPerMergeLevel", d.weldDamageRateDecreaseAmountPerMergeLevel);
  v.Int("weldDamageIncreaseFactorPerMergeLevel", d.weldDamageIncreaseFactorPerMergeLevel);
  v.Float("initWeldVisualCreateRate", d.initWeldVisualCreateRate);
  v.Float("weldVisualCreateFactorPerMergeLevel", d.weldVisualCreateFactorPerMergeLevel);
  v.Mask("weldingMask", d.weldingMask);
  v.Float("weldRayLenght", d.weldRayLenght);
  v.Float("weldRayRadius", d.weldRayRadius);
  v.Float("weldSpawnOffsetRandomizer", d.weldSpawnOffsetRandomizer);
  v.Int("weldSpawnMinCount", d.weldSpawnMinCount);
  v.Int("weldSpawnMaxCount", d.weldSpawnMaxCount);
  v.Int("weldTapSpawnMinCount", d.weldTapSpawnMinCount);
  v.Int("weldTapSpawnMaxCount", d.weldTapSpawnMaxCount);
  v.Float("weldSpawnYClampOffset", d.weldSpawnYClampOffset);
  v.Float("weldDisableDuration", d.weldDisableDuration);
  v.Float("weldInitDisableDuration", d.weldInitDisableDuration);
  v.Float("maxWeldDamageRateTapMultiplier", d.maxWeldDamageRateTapMultiplier);
  v.Float("weldDamageRateTapMultiplierIncreaseFactor", d.weldDamageRateTapMultiplierIncreaseFactor);
  v.Float("weldDamageRateTapMultiplierDecreaseTimer", d.weldDamageRateTapMultiplierDecreaseTimer);
  v.Int("mergeConditionCount", d.mergeConditionCount);
  v.Int("maxMergeLevel", d.maxMergeLevel);
  v.Excluded("baseRouteTemplate", kSetBySceneTemplate);
  v.Excluded("extraRouteTemplate", kSetBySceneTemplate);
  v.Float("welderDistanceOffset", d.welderDistanceOffset);
  v.Float("baseRouteOffset", d.baseRouteOffset);
  v.Float("extraRoutesOffset", d.extraRoutesOffset);
  v.Excluded("weldHotMaterial", kSetBySceneMaterial);
  v.Excluded("weldCoolMaterial", kSetBySceneMaterial);
  v.Float("welderMergeDuration", d.welderMergeDuration);
  v.Enum("welderMergeEase", d.welderMergeEase, engine::kAllEases, engine::EaseName);
  v.Float("weldCoolDuration", d.weldCoolDuration);
  v.Float("weldCoolDelay", d.weldCoolDelay);
}
