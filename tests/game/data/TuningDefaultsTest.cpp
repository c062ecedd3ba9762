/*
 * Pins the values a default-constructed tuning record holds, so that a changed default shows up as
 * a failed test. Each record goes through TuningRecordToJson and is compared with a JSON literal
 * kept here; no tuning file is read. Further tests cover how an upgrade's value grows with its
 * level and how upgrade types convert to and from their names. A new, renamed or moved member
 * needs the same change in its literal.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/data/TuningLoader.h"

namespace {

using nlohmann::ordered_json;

// The documented defaults of every record, member by member in declaration order, as a
// designer reads them in docs/TUNING.md. Materials and route templates are not members of
// the files and start empty.
const char* const kBoilerDefaults = R"({
  "initWaterFillSpeed": 1.0, "waterEmptyingTweenDuration": 1.0, "waterSellablePercent": 0.25,
  "waterMaxFillValue": 10.0, "maxActiveCrackCount": 20, "crackInitSpawnRate": 4.0,
  "crackSpawnRateChangePerWelder": 0.25, "crackMinSpawnRate": 1.0, "crackInitHp": 10,
  "crackVerticalHpFactor": 2.0, "crackExtraHpPerMergeLevel": 2, "crackWaterSpeedDecreaserValue": 0.25,
  "crackWaterSpeedDecreaserPerCrackLevel": 0.05, "crackVerticalSpawnChancePercent": 0.2,
  "verticalCrackInityY": 0.5, "crackRayLenght": 3.0, "boilerTriggerMask": 0,
  "crackWaterEmissionPerHpPoint": 2, "crackRemoveDuration": 0.25, "awayMostSeconds": 7200.0
})";

// Numbers are compared as doubles, so 0.15 matches only if the record's float is written out as
// the double 0.15. Widening 0.15f directly would give about 0.150000006 and fail.
const char* const kCameraDefaults = R"({
  "useCameraShake": true, "shakeValue": 3.0, "bigShakeValue": 3.0, "shakeDuration": 0.15
})";

// These differ from the shipped input file, which sets tapOnCracksMask to 256 (bit 8) and the two
// swipe delays to 1 and 4.
const char* const kInputDefaults = R"({
  "tapOnCracksMask": 0, "tapDamageOnCrackHpPercent": 0.25, "rotateSpeed": 10.0, "rotateClockWise": true,
  "swipeTutorialActivateDelay": 3.0, "swipeTutorialDisableDelay": 10.0, "tapOnCrackTutorialMaxCount": 2,
  "tapOnCrackTutorialDisableDuration": 5.0
})";

// Retuning the shipped economy leaves these alone: the money file there holds 25 for
// moneyIncrementOnPerCrackLevel and 1 for moneyIncrementPerWelder.
const char* const kMoneyDefaults = R"({
  "moneyOnCrackRemove": 5, "moneyIncrementOnPerCrackLevel": 5, "moneyInitFullTankValue": 50,
  "moneyIncrementPerWelder": 10
})";

const char* const kUpgradeDefaults = R"({
  "UpgradeType": "AddWelder", "UpgradeStartCost": 300, "UpgradeCostIncreaseFactor": 1.25,
  "MaxUpgradeCount": 10, "InitValue": 1.0, "ValueUpgradeFactor": 0.05
})";

// A welder's burst is drawn from weldSpawnMinCount up to but not including weldSpawnMaxCount
// (2 to 4 marks), a tap's from weldTapSpawnMinCount to weldTapSpawnMaxCount - 1 (1 to 3).
const char* const kWeldDefaults = R"({
  "routeWelderCapacity": 10, "isRoutesSpawnsWithWelder": false, "initWelderRotateSpeed": 5.0,
  "rotateSpeedMergePowFactor": 5.0, "maxRotateSpeedMultiplier": 1.5, "rotateSpeedMultiplierIncreaseFactor": 0.2,
  "rotateSpeedMultiplierDecreaseFactor": 0.4, "rotateSpeedMultiplierDecreaseTimer": 0.75,
  "weldingRotateSpeedDecreasePercent": 0.5, "initWeldDamageRate": 0.5, "initWeldDamage": 1,
  "weldDamageRateDecreaseAmountPerMergeLevel": 0.1, "weldDamageIncreaseFactorPerMergeLevel": 1,
  "initWeldVisualCreateRate": 0.2, "weldVisualCreateFactorPerMergeLevel": 0.04, "weldingMask": 0,
  "weldRayLenght": 4.0, "weldRayRadius": 0.3, "weldSpawnOffsetRandomizer": 0.1,
  "weldSpawnMinCount": 2, "weldSpawnMaxCount": 5, "weldTapSpawnMinCount": 1, "weldTapSpawnMaxCount": 4,
  "weldSpawnYClampOffset": 0.125, "weldDisableDuration": 20.0, "weldInitDisableDuration": 10.0,
  "maxWeldDamageRateTapMultiplier": 0.45, "weldDamageRateTapMultiplierIncreaseFactor": 0.09,
  "weldDamageRateTapMultiplierDecreaseTimer": 0.75, "mergeConditionCount": 3, "maxMergeLevel": 5,
  "welderDistanceOffset": 5.0, "baseRouteOffset": 5.0, "extraRoutesOffset": 2.0,
  "welderMergeDuration": 0.1, "welderMergeEase": "InBack", "weldCoolDuration": 1.0, "weldCoolDelay": 0.5
})";

TEST(TuningDefaultsTest, NewRecordsHoldTheDocumentedDefaultsInOrder) {
  const struct {
    const char* record;
    // ordered_json keeps members in the order they were added; plain nlohmann::json sorts them by
    // key, which would hide a member out of place.
    ordered_json actual;
    const char* documented;
  } cases[] = {
      {"BoilerSystemDataSO", TuningRecordToJson(BoilerSystemDataSO{}), kBoilerDefaults},
      {"CameraDataSO", TuningRecordToJson(CameraDataSO{}), kCameraDefaults},
      {"InputDataSO", TuningRecordToJson(InputDataSO{}), kInputDefaults},
      {"MoneySystemDataSO", TuningRecordToJson(MoneySystemDataSO{}), kMoneyDefaults},
      {"UpgradeDataSO", TuningRecordToJson(UpgradeDataSO{}), kUpgradeDefaults},
      {"WeldSystemDataSO", TuningRecordToJson(WeldSystemDataSO{}), kWeldDefaults},
  };
  for (const auto& c : cases) {
    // Ordered comparison: spelling, declaration order and values all count.
    EXPECT_EQ(c.actual, ordered_json::parse(c.documented)) << c.record << "\nactual: " << c.actual.dump();
  }
}

// The JSON comparison cannot notice a change to these members, so they are read from the records
// directly.
TEST(TuningDefaultsTest, SceneReferencesStartEmpty) {
  const BoilerSystemDataSO boiler;
  EXPECT_EQ(boiler.crackVerticalMaterial, nullptr);
  EXPECT_TRUE(boiler.crackMaterials.empty());
  const WeldSystemDataSO weld;
  EXPECT_FALSE(weld.baseRouteTemplate);
  EXPECT_FALSE(weld.extraRouteTemplate);
  EXPECT_EQ(weld.weldHotMaterial, nullptr);
  EXPECT_EQ(weld.weldCoolMaterial, nullptr);
}

// Growth is linear, InitValue + level * ValueUpgradeFactor: with the defaults, level 4 gives 1 + 4
// * 0.05 = 1.2, where compounding would give about 1.216.
TEST(TuningDefaultsTest, IncomeMultiplierGrowsByValueFactorPerLevel) {
  const UpgradeDataSO record;
  EXPECT_FLOAT_EQ(record.ValueAtLevel(0), 1.0f);
  EXPECT_FLOAT_EQ(record.ValueAtLevel(4), 1.2f);
  EXPECT_FLOAT_EQ(record.ValueAtLevel(10), 1.5f);
  // An InitValue other than 1 shows that the growth is not scaled by it: 2 + 3 * 0.5 = 3.5, while
  // 2 * (1 + 3 * 0.5) would be 5.
  UpgradeDataSO steeper;
  steeper.SetInitValue(2.0f);
  steeper.SetValueUpgradeFactor(0.5f);
  EXPECT_FLOAT_EQ(steeper.ValueAtLevel(3), 3.5f);
}

// Fixes both the number and the spelling of each type, and checks that a name parses back to the
// type it came from.
TEST(TuningDefaultsTest, UpgradeTypeNamesAreTheStoreKeys) {
  const struct {
    UpgradeTypes type;
    int value;
    const char* name;
  } cases[] = {
      {UpgradeTypes::AddWelder, 0, "AddWelder"}, {UpgradeTypes::Merge, 1, "Merge"},
      {UpgradeTypes::AddRoute, 2, "AddRoute"},   {UpgradeTypes::Sell, 3, "Sell"},
      {UpgradeTypes::Income, 4, "Income"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<int>(c.type), c.value);
    EXPECT_STREQ(UpgradeTypesName(c.type), c.name);
    UpgradeTypes parsed = UpgradeTypes::Income;
    EXPECT_TRUE(ParseUpgradeTypes(c.name, parsed));
    EXPECT_EQ(parsed, c.type);
  }
  // Names match by exact case, and a failed parse leaves the output argument as it was, so a
  // caller's earlier value survives.
  UpgradeTypes untouched = UpgradeTypes::Sell;
  EXPECT_FALSE(ParseUpgradeTypes("addwelder", untouched));
  EXPECT_EQ(untouched, UpgradeTypes::Sell);
}

}  // namespace
