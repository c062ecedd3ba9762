#pragma once
// When each effect emitted, for the particle pass.
#include <cstdint>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/platform/gles/detail/ParticleSim.h"
#include "engine/render/ParticleEffect.h"

namespace engine::particles {

// When each effect on screen began and ended emitting, on the renderer's clock, read off
// its state frame by frame: an effect whose own time went back (or one seen for the first
// time) started playing its own time ago; one that stops or resumes emitting does so now.
// Each start gets a fresh seed, so a replayed burst does not repeat the last one. Entries
// hold a Ref to their effect: a destroyed effect, or one not seen in a frame, is dropped
// by Sweep, so an address used again never inherits an old entry. Header-only: no GL here.
class ParticleTimeline {
 public:
  struct Entry {
    Ref<const ParticleEffect> effect;
    EmissionSpan span;
    std::uint32_t seed = 0;
    float effectTime = 0.0f;
    bool emitting = false;
    std::uint64_t seenFrame = 0;
  };

  // Call once a frame before Track.
  void BeginFrame() { ++frame_; }

  // The effect's entry at `now`, or null when the effect has stopped (nothing to draw).
  const Entry* Track(const ParticleEffect& effect, double now) {
    if (effect.isStopped()) {
      entries_.erase(&effect);
      return nullptr;
    }
    const bool emitting = effect.isEmitting() && effect.emissionEnabled();
    Entry& e = entries_[&effect];
    if (e.effect.get() != &effect || effect.time() < e.effectTime) {
      e.effect = &effect;
      e.seed = Mix(++starts_);
      e.span.from = now - static_cast<double>(effect.time());
      e.span.until = emitting ? EmissionSpan{}.until : now;
    } else if (e.emitting && !emitting) {
      e.span.until = now;
    } else if (!e.emitting && emitting) {
      e.span = EmissionSpan{now, EmissionSpan{}.until};
    }
    e.effectTime = effect.time();
    e.emitting = emitting;
    e.seenFrame = frame_;
    return &e;
  }

  // Drops the entries of effects destroyed or not tracked this frame.
  void Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (!it->second.effect || it->second.seenFrame != frame_) {
        it = entries_.erase(it);
      } else {
        ++it;
      }
    }
  }

  std::size_t size() const { return entries_.size(); }

 private:
  std::unordered_map<const ParticleEffect*, Entry> entries_;
  std::uint64_t frame_ = 0;
  std::uint32_t starts_ = 0;
};

}  // namespace engine::particles
