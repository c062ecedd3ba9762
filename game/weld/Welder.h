#pragma once
#include <cstddef>
#include <memory>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/core/Operator.h"
#include "game/data/WeldSystemDataSO.h"

namespace engine {
class Animator;
class ParticleEffect;
class PathCreator;
class Trail;
}

class Crack;
class Route;

// A pooled welder riding a closed path around the boiler. Each frame its tap boost wears
// off, it moves along the bound path and casts a short sphere ahead; while the cast touches
// the welding layer it slows down and shows its welding look, and on a crack it deals
// damage and leaves weld marks on their own timers. Its strength follows its merge level.
// At the end of a path it stops and announces it; the weld system binds the next path.
class Welder : public Operator {
 public:
  enum class PathFollowStates { OnHold = 0, Following = 1 };

  // Wired by the template.
  engine::Ref<engine::Trail> speedMultiplierTrail;  // may be absent
  engine::Ref<engine::ParticleEffect> welderVFX;
  engine::Ref<engine::ParticleEffect> welderHitVFX;
  engine::Ref<engine::Node> rayPoint;  // the welding cast starts here, along its forward
  engine::Ref<engine::Node> modelParent;
  engine::Ref<engine::Animator> welderModelAnimator;  // bool "Welding"

  // Tap boost and tap weld-rate reduction, with their countdowns.
  float currRotateSpeedMultiplier = 1.0f;
  float currRotateSpeedMultiplierTimer = 0.0f;
  float currWeldRateTapMultiplier = 0.0f;
  float currWeldRateTapMultiplierTimer = 0.0f;

  // Taken from DataManager on the first park when the scene sets none.
  std::shared_ptr<const WeldSystemDataSO> weldSystemData;

  // Puts the welder into play under the holder parent (or its pool node), at the spawn
  // parent's offset and rotation, on its route's path at the given distance, with the
  // strength of the merge level. `_canSaveToData` is not used by the welder.
  virtual void SpawnFromPool(engine::Node& _spawnParent, engine::Vector3 _localOffset, engine::Vector3 _localRot,
                             float _distanceTravelled, int _currMergeLevel, Route& _boundRoute, bool _canSaveToData,
                             engine::Node* _holderParent);
  // Takes the welder out of play, parks it under the pool node and resets it.
  void DisableFromPool(engine::Node& _poolParent);
  // Binds the welder to a path (its length taken now) at the distance, and sets it moving.
  void InitPathMovementVariables(engine::PathCreator* _path, int _pathIndex, float _distanceTravelled);
  // Flies the welder into the target, shrinking, then hands it back to the welder pool.
  void SendToMerge(engine::Node& _target);
  // Copies a speed boost and its countdown; only while in play.
  void SetCurrentSpeedInfo(float _currRotateSpeedMultiplier, float _currRotateSpeedMultiplierTimer);
  void SetCurrentFollowProgressInfo(float _distanceTravelled) { distanceTravelled = _distanceTravelled; }
  void ResetPathMovementVariables();

  int GetMergeLevel() const { return currMergeLevel; }
  Route* GetBoundRoute() const { return boundRoute.get(); }
  engine::PathCreator* GetBoundPath() const { return boundPath.get(); }
  int GetBoundPathIndex() const { return currBoundPathIndex; }
  float GetCurrentDistanceTravelled() const { return distanceTravelled; }
  float GetMaxDistanceTravelled() const { return maxDistanceTravelled; }

  // Read-outs of the run-time state.
  float GetCurrentSpeed() const { return currSpeed; }
  PathFollowStates GetPathFollowState() const { return pathFollowState; }
  int GetWeldDamage() const { return currWeldDamage; }
  float GetWeldDamageRate() const { return currWeldDamageRate; }
  float GetWeldDamageTimer() const { return currWeldDamageTimer; }
  float GetWeldVisualCreateRate() const { return currWeldVisualCreateRate; }
  float GetWeldVisualCreateTimer() const { return currWeldVisualCreateTimer; }
  bool IsWeldingActive() const { return isWeldingActive; }
  bool IsActive() const { return isActive; }

  void OnIncreaseWelderSpeed(const Payload& _parameters);

  // Extra damage of a merge level: factor × (1 + 2 + … + level), 0 for a level below 1.
  static int CalculateExtraWeldDamage(int _mergeLevel, int _factorPerMergeLevel);

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void Register(bool _isActive) override;

 private:
  bool HasData();
  void InitWeldVariables();
  void HandleRotateSpeedMultiplier();
  void SetTrailVisible(bool _visible);
  void HandleRotating();
  void HandleWeldingRay();
  void EnableWelding();
  void DisableWelding();
  void CreateWeldVisuals(Crack& _crack, engine::Vector3 _hitPosition);

  int currMergeLevel = 1;
  float currSpeed = 0.0f;
  int currBoundPathIndex = 0;
  engine::Ref<engine::PathCreator> boundPath;
  float distanceTravelled = 0.0f;
  float maxDistanceTravelled = 0.0f;
  std::size_t pathSpan = 0;  // where on the bound path the last frame found the welder
  PathFollowStates pathFollowState = PathFollowStates::OnHold;
  int currWeldDamage = 0;
  float currWeldDamageTimer = 0.0f;
  float currWeldDamageRate = 0.0f;
  bool isWeldingActive = false;
  float currWeldVisualCreateTimer = 0.0f;
  float currWeldVisualCreateRate = 0.0f;
  float currWeldingRotateSpeedDecreasePercent = 1.0f;
  engine::Ref<Route> boundRoute;
  engine::Ref<engine::Node> _transform;
  engine::Ref<engine::Node> poolParent;
  bool isActive = false;
};
