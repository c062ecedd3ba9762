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
//
// Every number comes with the bounds, both included, that the game runs with; the loader
// refuses a file with a value outside them, so nothing downstream sees one. docs/TUNING.md
// gives the same bounds member by member, with their reasons.

// Every time is at most an hour: finite, and a float timer counting down from it by frame
// steps still moves.
inline constexpr float kLongestTime = 3600.0f;
// Time away is played frame by frame on return: a day at most, some 5 million frames.
inline constexpr float kLongestAway = 86400.0f;
// Rays and offsets in world units; the whole scene is about 20 across.
inline constexpr float kLongestDistance = 100.0f;
// The crack pool holds 200 cracks (CrackPoolManager); a higher limit could never be reached.
inline constexpr int kMostCracks = 200;
// Hit points and damage, with room for the level bonuses (at most 15 times a factor) to
// stay within an int.
inline constexpr int kMostHitPoints = 100000;
// Payments. A crack of level L (at most 10: a vertical crack with five welder levels in
// play) pays moneyOnCrackRemove + (L - 1) x its increment; the sell price adds to a full
// tank the bonus of every welder there can be (at most 2,020, of up to 15 steps each, the
// step at most a tenth of this). Both stay far within an int.
inline constexpr int kMostMoney = 100000;
// The scene sizes a welder stock for each level from the next four: levels times (routes,
// one more than the purchases, times their room plus a merge group), at most
// 5 x (101 x 20 + 100) = 10,600 welders, which build in a fraction of a second. The scene
// has a look for five welder levels, no more.
inline constexpr int kMostWelderLevels = 5;
inline constexpr int kMostWeldersPerRoute = 20;
inline constexpr int kMostPurchases = 100;
inline constexpr int kLargestMergeGroup = 100;
// Weld marks of one burst; the weld pool holds 750 in all.
inline constexpr int kMostMarksPerBurst = 100;

inline constexpr const char* kSetBySceneMaterial = "materials are set by the scene, not by tuning files";
inline constexpr const char* kSetBySceneTemplate =
    "route templates are set by the scene, not by tuning files";

template <typename Visitor>
void VisitTuningMembers(Visitor& v, BoilerSystemDataSO& d) {
  v.Float("initWaterFillSpeed", d.initWaterFillSpeed, 0.0f, 1000.0f);
  v.Float("waterEmptyingTweenDuration", d.waterEmptyingTweenDuration, 0.0f, kLongestTime);
  v.Float("waterSellablePercent", d.waterSellablePercent, 0.0f, 1.0f);
  v.Float("waterMaxFillValue", d.waterMaxFillValue, 1.0f, 100.0f);
  v.Int("maxActiveCrackCount", d.maxActiveCrackCount, 1, kMostCracks);
  v.Float("crackInitSpawnRate", d.crackInitSpawnRate, 0.0f, kLongestTime);
  v.Float("crackSpawnRateChangePerWelder", d.crackSpawnRateChangePerWelder, 0.0f, kLongestTime);
  v.Float("crackMinSpawnRate", d.crackMinSpawnRate, 0.0f, kLongestTime);
  v.Int("crackInitHp", d.crackInitHp, 1, kMostHitPoints);
  v.Float("crackVerticalHpFactor", d.crackVerticalHpFactor, 0.0f, 100.0f);
  v.Int("crackExtraHpPerMergeLevel", d.crackExtraHpPerMergeLevel, 0, kMostHitPoints);
  v.Float("crackWaterSpeedDecreaserValue", d.crackWaterSpeedDecreaserValue, 0.0f, 1.0f);
  v.Float("crackWaterSpeedDecreaserPerCrackLevel", d.crackWaterSpeedDecreaserPerCrackLevel, 0.0f, 1.0f);
  v.Float("crackVerticalSpawnChancePercent", d.crackVerticalSpawnChancePercent, 0.0f, 1.0f);
  v.Float("verticalCrackInityY", d.verticalCrackInityY, -10.0f, 10.0f);
  v.Float("crackRayLenght", d.crackRayLenght, 0.0f, kLongestDistance);
  v.Mask("boilerTriggerMask", d.boilerTriggerMask);
  v.Int("crackWaterEmissionPerHpPoint", d.crackWaterEmissionPerHpPoint, 0, 1000);
  v.Float("crackRemoveDuration", d.crackRemoveDuration, 0.0f, kLongestTime);
  v.Float("awayMostSeconds", d.awayMostSeconds, 0.0f, kLongestAway);
  v.Excluded("crackVerticalMaterial", kSetBySceneMaterial);
  v.Excluded("crackMaterials", kSetBySceneMaterial);
}

template <typename Visitor>
void VisitTuningMembers(Visitor& v, CameraDataSO& d) {
  v.Bool("useCameraShake", d.useCameraShake);
  v.Float("shakeValue", d.shakeValue, 0.0f, 100.0f);
  v.Float("bigShakeValue", d.bigShakeValue, 0.0f, 100.0f);
  v.Float("shakeDuration", d.shakeDuration, 0.0f, kLongestTime);
}

template <typename Visitor>
void VisitTuningMembers(Visitor& v, InputDataSO& d) {
  v.Mask("tapOnCracksMask", d.tapOnCracksMask);
  v.Float("tapDamageOnCrackHpPercent", d.tapDamageOnCrackHpPercent, 0.0f, 1.0f);
  v.Float("rotateSpeed", d.rotateSpeed, 0.0f, 1000.0f);
  v.Bool("rotateClockWise", d.rotateClockWise);
  v.Float("swipeTutorialActivateDelay", d.swipeTutorialActivateDelay, 0.0f, kLongestTime);
  v.Float("swipeTutorialDisableDelay", d.swipeTutorialDisableDelay, 0.0f, kLongestTime);
  v.Int("tapOnCrackTutorialMaxCount", d.tapOnCrackTutorialMaxCount, 0, 100);
  v.Float("tapOnCrackTutorialDisableDuration", d.tapOnCrackTutorialDisableDuration, 0.0f, kLongestTime);
}

template <typename Visitor>
void VisitTuningMembers(Visitor& v, MoneySystemDataSO& d) {
  v.Int("moneyOnCrackRemove", d.moneyOnCrackRemove, 0, kMostMoney);
  v.Int("moneyIncrementOnPerCrackLevel", d.moneyIncrementOnPerCrackLevel, 0, kMostMoney);
  v.Int("moneyInitFullTankValue", d.moneyInitFullTankValue, 0, kMostMoney);
  v.Int("moneyIncrementPerWelder", d.moneyIncrementPerWelder, 0, kMostMoney / 10);
}

// The properties go through their getters and setters.
template <typename Visitor>
void VisitTuningMembers(Visitor& v, UpgradeDataSO& d) {
  UpgradeTypes type = d.UpgradeType();
  v.Enum("UpgradeType", type, kAllUpgradeTypes, UpgradeTypesName);
  d.SetUpgradeType(type);
  int startCost = d.UpgradeStartCost();
  v.Int("UpgradeStartCost", startCost, 0, 1000000);
  d.SetUpgradeStartCost(startCost);
  float costFactor = d.UpgradeCostIncreaseFactor();
  v.Float("UpgradeCostIncreaseFactor", costFactor, 0.0f, 10000.0f);
  d.SetUpgradeCostIncreaseFactor(costFactor);
  int maxCount = d.MaxUpgradeCount();
  v.Int("MaxUpgradeCount", maxCount, 0, kMostPurchases);
  d.SetMaxUpgradeCount(maxCount);
  float initValue = d.InitValue();
  v.Float("InitValue", initValue, 0.0f, 100.0f);
  d.SetInitValue(initValue);
  float valueFactor = d.ValueUpgradeFactor();
  v.Float("ValueUpgradeFactor", valueFactor, 0.0f, 10.0f);
  d.SetValueUpgradeFactor(valueFactor);
}

template <typename Visitor>
void VisitTuningMembers(Visitor& v, WeldSystemDataSO& d) {
  v.Int("routeWelderCapacity", d.routeWelderCapacity, 1, kMostWeldersPerRoute);
  v.Bool("isRoutesSpawnsWithWelder", d.isRoutesSpawnsWithWelder);
  v.Float("initWelderRotateSpeed", d.initWelderRotateSpeed, 0.0f, 100.0f);
  v.Float("rotateSpeedMergePowFactor", d.rotateSpeedMergePowFactor, 0.0f, 10.0f);
  v.Float("maxRotateSpeedMultiplier", d.maxRotateSpeedMultiplier, 1.0f, 10.0f);
  v.Float("rotateSpeedMultiplierIncreaseFactor", d.rotateSpeedMultiplierIncreaseFactor, 0.0f, 10.0f);
  v.Float("rotateSpeedMultiplierDecreaseFactor", d.rotateSpeedMultiplierDecreaseFactor, 0.0f, 10.0f);
  v.Float("rotateSpeedMultiplierDecreaseTimer", d.rotateSpeedMultiplierDecreaseTimer, 0.0f, kLongestTime);
  v.Float("weldingRotateSpeedDecreasePercent", d.weldingRotateSpeedDecreasePercent, 0.0f, 1.0f);
  v.Float("initWeldDamageRate", d.initWeldDamageRate, 0.0f, kLongestTime);
  v.Int("initWeldDamage", d.initWeldDamage, 0, kMostHitPoints);
  v.Float("weldDamageRateDecreaseAmountPerMergeLevel", d.weldDamageRateDecreaseAmountPerMergeLevel, 0.0f, kLongestTime);
  v.Int("weldDamageIncreaseFactorPerMergeLevel", d.weldDamageIncreaseFactorPerMergeLevel, 0, kMostHitPoints);
  v.Float("initWeldVisualCreateRate", d.initWeldVisualCreateRate, 0.0f, kLongestTime);
  v.Float("weldVisualCreateFactorPerMergeLevel", d.weldVisualCreateFactorPerMergeLevel, 0.0f, kLongestTime);
  v.Mask("weldingMask", d.weldingMask);
  v.Float("weldRayLenght", d.weldRayLenght, 0.0f, kLongestDistance);
  v.Float("weldRayRadius", d.weldRayRadius, 0.0f, 10.0f);
  v.Float("weldSpawnOffsetRandomizer", d.weldSpawnOffsetRandomizer, 0.0f, 10.0f);
  v.Int("weldSpawnMinCount", d.weldSpawnMinCount, 0, kMostMarksPerBurst);
  v.Int("weldSpawnMaxCount", d.weldSpawnMaxCount, 0, kMostMarksPerBurst);
  v.Int("weldTapSpawnMinCount", d.weldTapSpawnMinCount, 0, kMostMarksPerBurst);
  v.Int("weldTapSpawnMaxCount", d.weldTapSpawnMaxCount, 0, kMostMarksPerBurst);
  v.Float("weldSpawnYClampOffset", d.weldSpawnYClampOffset, 0.0f, 10.0f);
  v.Float("weldDisableDuration", d.weldDisableDuration, 0.0f, kLongestTime);
  v.Float("weldInitDisableDuration", d.weldInitDisableDuration, 0.0f, kLongestTime);
  v.Float("maxWeldDamageRateTapMultiplier", d.maxWeldDamageRateTapMultiplier, 0.0f, kLongestTime);
  v.Float("weldDamageRateTapMultiplierIncreaseFactor", d.weldDamageRateTapMultiplierIncreaseFactor, 0.0f, kLongestTime);
  v.Float("weldDamageRateTapMultiplierDecreaseTimer", d.weldDamageRateTapMultiplierDecreaseTimer, 0.0f, kLongestTime);
  v.Int("mergeConditionCount", d.mergeConditionCount, 2, kLargestMergeGroup);
  v.Int("maxMergeLevel", d.maxMergeLevel, 1, kMostWelderLevels);
  v.Excluded("baseRouteTemplate", kSetBySceneTemplate);
  v.Excluded("extraRouteTemplate", kSetBySceneTemplate);
  v.Float("welderDistanceOffset", d.welderDistanceOffset, 0.0f, kLongestDistance);
  v.Float("baseRouteOffset", d.baseRouteOffset, 0.0f, kLongestDistance);
  v.Float("extraRoutesOffset", d.extraRoutesOffset, 0.0f, kLongestDistance);
  v.Excluded("weldHotMaterial", kSetBySceneMaterial);
  v.Excluded("weldCoolMaterial", kSetBySceneMaterial);
  v.Float("welderMergeDuration", d.welderMergeDuration, 0.0f, kLongestTime);
  v.Enum("welderMergeEase", d.welderMergeEase, engine::kAllEases, engine::EaseName);
  v.Float("weldCoolDuration", d.weldCoolDuration, 0.0f, kLongestTime);
  v.Float("weldCoolDelay", d.weldCoolDelay, 0.0f, kLongestTime);
}
