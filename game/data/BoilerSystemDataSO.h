#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Material;
}

// Tuning of the boiler: filling, selling and cracks. Rates are periods in seconds; fields
// ending in Percent are fractions from 0 to 1.
struct BoilerSystemDataSO {
  float initWaterFillSpeed = 1.0f;
  float waterEmptyingTweenDuration = 1.0f;
  float waterSellablePercent = 0.25f;
  float waterMaxFillValue = 10.0f;
  int maxActiveCrackCount = 20;
  float crackInitSpawnRate = 4.0f;
  float crackSpawnRateChangePerWelder = 0.25f;
  float crackMinSpawnRate = 1.0f;
  int crackInitHp = 10;
  float crackVerticalHpFactor = 2.0f;
  int crackExtraHpPerMergeLevel = 2;
  float crackWaterSpeedDecreaserValue = 0.25f;
  float crackWaterSpeedDecreaserPerCrackLevel = 0.05f;
  float crackVerticalSpawnChancePercent = 0.2f;
  float verticalCrackInityY = 0.5f;
  float crackRayLenght = 3.0f;
  std::uint32_t boilerTriggerMask = 0;
  int crackWaterEmissionPerHpPoint = 2;
  float crackRemoveDuration = 0.25f;
  // The most time away played on the player's return, in seconds; 0 plays none.
  float awayMostSeconds = 7200.0f;
  // Set by the scene.
  std::shared_ptr<engine::Material> crackVerticalMaterial;
  std::vector<std::shared_ptr<engine::Material>> crackMaterials;
};
