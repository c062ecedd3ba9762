#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace engine {

float EmissionModule::rateOverTime() const { return effect_ ? effect_->rateOverTime() : 0.0f; }
void EmissionModule::SetRateOverTime(float rate) const {
  if (effect_) effect_->SetRateOverTime(rate);
}
bool EmissionModule::enabled() const { return effect_ && effect_->emissionEnabled(); }
void EmissionModule::SetEnabled(bool enabled) const {
  if (effect_) effect_->SetEmissionEnabled(enabled);
}

void ParticleEffect::Play(bool withChildren) {
  for (ParticleEffect* effect : WithChildren(withChildren)) effect->PlaySelf();
}

void ParticleEffect::Stop(bool withChildren, bool clear) {
  for (ParticleEffect* effect : WithChildren(withChildren)) effect->StopSelf(clear);
}

void ParticleEffect::Clear(bool withChildren) {
  for (ParticleEffect* effect : WithChildren(withChildren)) effect->ClearSelf();
}

void ParticleEffect::OnEnable() {
  if (playOnAwake_) PlaySelf();
}

void ParticleEffect::OnDisable() {
  if (alive_) Finish(false);
}

void ParticleEffect::OnUpdate() {
  if (!alive_) return;
  const float dt = Time::deltaTime();
  const float before = time_;
  time_ += dt;
  if (emitting_) {
    if (looping_) {
      Emit(dt);
    } else {
      Emit(std::max(0.0f, std::min(time_, duration_) - before));
      if (time_ >= duration_) {
        emitting_ = false;
        aliveUntil_ = duration_ + startLifetime_;
      }
    }
  }
  if (!emitting_ && time_ >= aliveUntil_) Finish(true);
}

std::vector<ParticleEffect*> ParticleEffect::WithChildren(bool withChildren) {
  if (!withChildren) return {this};
  std::vector<ParticleEffect*> effects = node().GetComponentsInChildren<ParticleEffect>(true);
  // This effect first, then the others in hierarchy order.
  std::erase(effects, this);
  effects.insert(effects.begin(), this);
  return effects;
}

void ParticleEffect::PlaySelf() {
  if (!isActiveAndEnabled() || playing_) return;
  if (!alive_) {
    emitted_ = 0;
    emitCarry_ = 0.0f;
  }
  playing_ = true;
  emitting_ = true;
  alive_ = true;
  time_ = 0.0f;
}

void ParticleEffect::StopSelf(bool clear) {
  if (!alive_) return;
  playing_ = false;
  if (emitting_) {
    emitting_ = false;
    aliveUntil_ = time_ + startLifetime_;
  }
  if (clear) Finish(true);
}

void ParticleEffect::ClearSelf() {
  // Clearing an effect that still emits removes what is there; it goes on emitting.
  if (alive_ && !emitting_) Finish(true);
}

void ParticleEffect::Emit(float seconds) {
  if (!emissionEnabled_ || rateOverTime_ <= 0.0f || seconds <= 0.0f) return;
  emitCarry_ += rateOverTime_ * seconds;
  const float whole = std::floor(emitCarry_);
  emitted_ += static_cast<std::int64_t>(whole);
  emitCarry_ -= whole;
}

void ParticleEffect::Finish(bool notify) {
  playing_ = false;
  emitting_ = false;
  alive_ = false;
  if (!notify) return;
  ++stopCount_;
  const auto listeners = stopListeners_;
  for (const auto& listener : listeners) listener(*this);
}

}  // namespace engine
