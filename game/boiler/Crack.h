#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/ParticleEffect.h"
#include "game/boiler/IDamagable.h"
#include "game/core/Operator.h"
#include "game/data/BoilerSystemDataSO.h"
#include "game/flow/HapticImpact.h"

namespace engine {
class Collider;
class MeshRenderer;
}

class Weld;

// A pooled crack on the boiler wall. While alive it leaks whenever its water ray finds the
// water volume, and loses hit points to taps and welders; once they fall below 1 it reports
// its removal, shrinks away, sends its weld marks off and goes back to the crack pool.
// A vertical crack is stronger, sits at a fixed height and is revealed in stages.
class Crack : public Operator, public IDamagable {
 public:
  // Wired by the template.
  engine::Ref<engine::ParticleEffect> waterSplashVFX;
  engine::Ref<engine::ParticleEffect> waterSplashExtraVFX;
  engine::Ref<engine::Collider> mainCollider;  // hit by taps and welders while the crack is alive
  engine::Ref<engine::MeshRenderer> crackMRenderer;
  engine::Ref<engine::MeshRenderer> crackVerticalMRenderer;
  engine::Ref<engine::Node> rayPoint;  // the water ray starts here, along its forward
  engine::Ref<engine::Node> weldHolder;
  engine::Ref<engine::Node> crackHorizontal;
  engine::Ref<engine::Node> crackVertical;

  bool isVertical = false;
  // The node the crack was last spawned under; its weld marks are parked there.
  engine::Ref<engine::Node> boilerSpawnParent;

  // Places the crack under the spawn parent at the offset and rotation (a vertical crack
  // always at the record's height), keeps it there under the holder parent (or its pool
  // node), sets its strength and look and wakes it.
  virtual void SpawnFromPool(engine::Node& _spawnParent, engine::Vector3 _localOffset, engine::Vector3 _localRot,
                             int _currHp, int _crackLevel, bool _isVertical, engine::Node* _holderParent);
  // Parks the crack under the pool node and resets it to a fresh crack.
  void DisableFromPool(engine::Node& _poolParent);

  engine::Node& ObjectRef() const override { return node(); }
  float CurrHp() const override { return currHp; }
  void SetCurrHp(float _hp) override { currHp = _hp; }
  // Below 1 hit point the crack dies (once); otherwise its sprays follow the new hit points.
  void TakeDamage(engine::Vector3 _hitPosition, float _damage) override;
  bool IsDied() const override { return currHp < 1.0f; }

  engine::Node* GetWeldHolder() const { return weldHolder.get(); }
  int GetCrackLevel() const { return crackLevel; }
  float GetSpawnHp() const { return spawnHp; }
  bool IsWaterFlowingActive() const { return isWaterFlowingActive; }
  // A weld mark made on this crack; it is sent off when the crack's removal finishes.
  void AddWeldToList(Weld* _weld);

  void OnWaterStartsFilling(const Payload& _parameters);
  void OnWaterStartsEmptying(const Payload& _parameters);

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void Register(bool _isActive) override;

 private:
  bool HasData();
  void CreateCrackFeeling(HapticImpact _vibrationType, bool _isBigShake, bool _useAudio);
  void StartVerticalReveal();
  void CheckWater();
  void StartLeaking();
  void StopLeaking();
  void RefreshSprayRate();
  // [0] hit points as a fraction of the spawn hit points, [1] level.
  Payload AffectPayload() const;
  void Die();
  void StartDisableCycle();
  void FinishRemoval();

  float currHp = 0.0f;
  int crackLevel = 1;
  bool isWaterFlowingActive = false;
  bool canCheckWater = false;
  engine::Ref<engine::Node> _transform;
  engine::Ref<engine::Node> poolParent;
  std::shared_ptr<const BoilerSystemDataSO> boilerSystemData;
  engine::EmissionModule waterSplashEmissionModule;
  engine::EmissionModule waterSplashExtraEmissionModule;
  float spawnHp = 0.0f;
  bool isDied = false;
  std::vector<engine::Ref<Weld>> activeWelds;
  // Where FinishRemoval walks the list from; kept with its storage.
  std::vector<engine::Ref<Weld>> removingWelds;
  static constexpr std::size_t kUsualWelds = 32;
};
