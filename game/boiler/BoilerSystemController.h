#pragma once
#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/core/Operator.h"
#include "game/data/BoilerSystemDataSO.h"
#include "game/data/UpgradeTypes.h"

namespace engine {
class Animator;
class BoxCollider;
class ParticleEffect;
class SkinnedMeshRenderer;
}

class Crack;
class WeldSystemController;
class Upgrade;

// The tank in the middle of the scene. It fills with water over time; from a set fraction
// on the water may be sold, which empties the tank with a fountain, and then it fills again.
// Leaking cracks push a multiplier of the fill speed down (it may go below zero and drain
// the tank) and back up when they stop, to at most 1. It also keeps the list of live cracks.
//
// Every frame: the fill computation, then the level shown on the tank and the water's sound,
// then crack spawning.
//
// The water is kept in the store under "WATER" (fill units), so that a new run starts the
// tank where it was: written at most once a second of game time while it changes, at a sale
// (with the sale's other writes) and when the controller is disabled (the scene ends).
class BoilerSystemController : public Operator {
 public:
  enum class WaterFillStates { OnHold = 0, Filling = 1, Emptying = 2 };
  static const char* WaterFillStatesName(WaterFillStates state);

  static constexpr const char* kWaterKey = "WATER";
  // Game seconds between two writes of the water while it changes.
  static constexpr float kWaterSaveInterval = 1.0f;

  // Wired by the scene.
  std::shared_ptr<const BoilerSystemDataSO> boilerSystemData;
  // The water volume: its local Y scale (1 empty to 100 at the brim) shows the water height to
  // the physics world, and the cracks' rays test its collider.
  engine::Ref<engine::Node> boilerColliderTransform;
  engine::Ref<engine::BoxCollider> boilerCollider;
  // The stream into the tank, playing while it fills.
  engine::Ref<engine::ParticleEffect> upWaterfallLoopVFX;
  // The visible water: blend shape 0 goes from empty (0) to full (100).
  engine::Ref<engine::SkinnedMeshRenderer> boilerFillSmRenderer;
  // The fountain played when the water is sold (trigger "Trigger") and its water.
  engine::Ref<engine::Animator> sellFountainAnimator;
  engine::Ref<engine::ParticleEffect> sellFountainWaterVFX;
  // Parent of every live crack.
  engine::Ref<engine::Node> cracksHolder;
  // The source of the welder counts.
  engine::Ref<WeldSystemController> weldSystemController;
  // Read by the state dump and tests.
  WaterFillStates GetWaterFillState() const { return waterFillState; }
  float GetCurrentWaterFillValue() const { return currWaterFillValue; }
  // The fill fraction, 0 to 1.
  float GetCurrentWaterFillPercent() const { return currWaterFillPercent; }
  float GetCurrentWaterSpeedDecreaserMultiplier() const { return currWaterSpeedDecreaserMultiplier; }
  float GetCurrentCrackSpawnRate() const { return currCrackSpawnRate; }
  float GetCurrentCrackSpawnTimer() const { return currCrackSpawnTimer; }
  // The live cracks, in spawn order.
  const std::vector<engine::Ref<Crack>>& GetActiveCracks() const { return activeCracks; }

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;
  void Register(bool _isActive) override;

 private:
  void OnSomethingUpgrade(UpgradeTypes _upgradeType, Upgrade* _upgrade);
  void OnCrackAffectIncrease(const Payload& _parameters);
  void OnCrackAffectDecrease(const Payload& _parameters);
  void OnCrackRemoved(const Payload& _parameters);
  void OnWeldSystemUpdated(const Payload& _parameters);

  // Water.
  void StartWaterFillCycle();
  void CalculateWaterFillPercent();
  void HandleWaterFill();
  void HandleWaterSound();
  void SellCycle();
  void StartWaterFountainCycle();
  void BuildEmptyingSequence();
  // The stored water: read (and repaired) at the start, written when it has changed.
  void LoadWater();
  void KeepWater();
  void SaveWater();

  // Cracks.
  void CalculateCrackSpawnRate();
  void HandleCrackSpawning();
  int GetCurrentMaxActiveCrackCount() const;
  int CalculateCrackHp(int& _welderPerMergeCount) const;
  bool CheckCrackCanVerticalChance() const;
  void SpawnCrack();
  void RemoveCrackFromList(const Crack* _crack);
  // The weld system's counts: welders in play, and distinct merge levels among them.
  int ActiveWelderCount() const;
  int WelderPerMergeCount() const;

  WaterFillStates waterFillState = WaterFillStates::OnHold;
  float currWaterFillValue = 0.0f;
  float currWaterFillPercent = 0.0f;
  float currWaterSpeedDecreaserMultiplier = 1.0f;
  bool canUpdateSellFunction = false;
  float savedWaterFillValue_ = 0.0f;
  float sinceWaterSaved_ = 0.0f;
  bool waterLoaded_ = false;

  float currCrackSpawnTimer = 0.0f;
  float currCrackSpawnRate = 0.0f;
  std::vector<engine::Ref<Crack>> activeCracks;
};
