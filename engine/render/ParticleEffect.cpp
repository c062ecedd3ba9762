/*
 * Runs the clock, emission count and stop notices of a particle effect. Playing starts emission;
 * reaching the duration or being stopped ends it, and the effect then stays alive for one more
 * start lifetime until Finish lowers the flags and tells the listeners. The public calls apply the
 * matching Self method to this effect and, on request, to those below it.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace engine {

// A module with no effect reads as rate 0 and disabled, and its setters do nothing.
float EmissionModule::rateOverTime() const { return effect_ ? effect_->rateOverTime() : 0.0f; }
void EmissionModule::SetRateOverTime(float rate) const {
  if (effect_) effect_->SetRateOverTime(rate);
}
bool EmissionModule::enabled() const { return effect_ && effect_->emissionEnabled(); }
void EmissionModule::SetEnabled(bool enabled) const {
  if (effect_) effect_->SetEmissionEnabled(enabled);
}

namespace {

// Calls `act` on every other effect of the node and of the nodes below it, in hierarchy
// order, inactive ones included; walks the tree without making a list.
template <class Act>
void ForEachBelow(const Node& node, const ParticleEffect* self, Act& act) {
  for (std::size_t i = 0; i < node.componentCount(); ++i) {
    auto* effect = dynamic_cast<ParticleEffect*>(&node.component(i));
    if (effect && effect != self && effect->IsAlive()) act(*effect);
  }
  for (std::size_t i = 0; i < node.childCount(); ++i) ForEachBelow(node.child(i), self, act);
}

}  // namespace

template <class Act>
void ParticleEffect::WithChildren(bool withChildren, Act act) {
  act(*this);  // this effect first, then the others in hierarchy order
  if (withChildren) ForEachBelow(node(), this, act);
}

void ParticleEffect::Play(bool withChildren) {
  WithChildren(withChildren, [](ParticleEffect& e) { e.PlaySelf(); });
}

void ParticleEffect::Stop(bool withChildren, bool clear) {
  WithChildren(withChildren, [clear](ParticleEffect& e) { e.StopSelf(clear); });
}

void ParticleEffect::Clear(bool withChildren) {
  WithChildren(withChildren, [](ParticleEffect& e) { e.ClearSelf(); });
}

void ParticleEffect::OnEnable() {
  if (playOnAwake_) PlaySelf();
}

void ParticleEffect::OnDisable() {
  // Being disabled ends the effect without counting a stop or calling the listeners.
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
      // Only the part of the frame inside the duration emits: with duration 1, a step from 0.9 to
      // 1.1 counts 0.1 seconds.
      Emit(std::max(0.0f, std::min(time_, duration_) - before));
      if (time_ >= duration_) {
        emitting_ = false;
        // Measured from the duration, not from time_, so a long frame does not stretch the tail.
        aliveUntil_ = duration_ + startLifetime_;
      }
    }
  }
  if (!emitting_ && time_ >= aliveUntil_) Finish(true);
}

void ParticleEffect::PlaySelf() {
  // playing_ stays set through the tail of an effect that ran out its duration, so playing it
  // again is ignored until it finishes.
  if (!isActiveAndEnabled() || playing_) return;
  // Restarting during the tail of a stopped effect keeps the emitted count and the carried
  // fraction.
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
  // Rate 10 over 0.25 seconds makes 2.5: 2 are counted and 0.5 is carried, so short frames lose
  // nothing.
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
  // Iterates over a copy, so a listener may change the list during the calls. The flags are
  // already down, so it may also play the effect again.
  const auto listeners = stopListeners_;
  for (const auto& listener : listeners) listener(*this);
}

}  // namespace engine
