/*
 * Runs the life of a pooled effect, from being placed and played to being parked again. The stop
 * listener hooked in OnCreate leads through OnParticleStopped to the pool's AddToPool, while
 * DisableFromPool hides the object and records the pool node that a later spawn falls back on as
 * holder. Both directions share activationState: a stop hands the object back only while it is
 * Active.
 */
#include "game/pools/PoolableParticle.h"

#include "engine/render/ParticleEffect.h"
#include "game/pools/ParticlePoolManager.h"

void PoolableParticle::OnCreate() {
  if (!mainParticle) return;
  engine::Ref<PoolableParticle> self(this);
  mainParticle->AddStopListener([self](engine::ParticleEffect&) {
    if (self) self->OnParticleStopped();
  });
}

void PoolableParticle::SpawnParticle(engine::Node& _spawnParent, const engine::Vector3& _localPositionOffset,
                                     const engine::Vector3& _localEulerOffset, const engine::Vector3& _localScale,
                                     engine::Node* _holderParent) {
  engine::Node& self = node();
  self.SetParent(&_spawnParent, false);
  self.SetLocalPosition(_localPositionOffset);
  self.SetLocalEulerAngles(_localEulerOffset);
  self.SetLocalScale(_localScale);
  engine::Node* holder = _holderParent ? _holderParent : poolParent.get();
  if (holder) self.SetParent(holder, true);
  self.SetActive(true);
  if (mainParticle) mainParticle->Play();
  activationState = ActivationStates::Active;
}

void PoolableParticle::DisableFromPool(engine::Node& _poolParent) {
  node().SetActive(false);
  // Set before Stop: if Stop notifies the listener at once, OnParticleStopped finds Passive and
  // does not add the object to the pool a second time.
  activationState = ActivationStates::Passive;
  if (mainParticle) mainParticle->Stop(true, true);
  poolParent = &_poolParent;
  node().SetParent(&_poolParent, true);
  node().SetLocalPosition({0.0f, 0.0f, 0.0f});
  node().SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

void PoolableParticle::OnParticleStopped() {
  if (activationState != ActivationStates::Active) return;
  if (ParticlePoolManager* pool = ParticlePoolManager::Instance()) pool->AddToPool(this);
}
