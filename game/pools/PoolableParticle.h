#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/pools/ActivationStates.h"
#include "game/pools/PoolableParticleTypes.h"

namespace engine {
class ParticleEffect;
}

// A pooled particle effect: spawned at a place, it returns to its pool by itself when its
// effect stops.
class PoolableParticle : public engine::Component {
 public:
  PoolableParticleTypes poolableParticleType = PoolableParticleTypes::Money;
  engine::Ref<engine::ParticleEffect> mainParticle;
  engine::Ref<engine::Node> poolParent;
  ActivationStates activationState = ActivationStates::Passive;

  // Places the effect under the spawn parent at the given local pose, then keeps it where
  // it is under the holder (or its pool parent), and plays it.
  void SpawnParticle(engine::Node& _spawnParent, const engine::Vector3& _localPositionOffset,
                     const engine::Vector3& _localEulerOffset, const engine::Vector3& _localScale,
                     engine::Node* _holderParent);
  void DisableFromPool(engine::Node& _poolParent);

 protected:
  void OnCreate() override;

 private:
  void OnParticleStopped();
};
