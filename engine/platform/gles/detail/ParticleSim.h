#pragma once
// The particle pass's simulation.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Node.h"
#include "engine/math/Hash.h"
#include "engine/math/Math.h"
#include "engine/render/ParticleEffect.h"

// The particles of an effect, worked out afresh each frame from when it emitted: an
// effect keeps no particles, so each one is a slot whose birth, direction, speed and size
// follow from a hash of the effect's seed and the slot. The same inputs always give the
// same particles. Header-only: no GL here.
namespace engine::particles {

// When an effect emitted, in seconds of the renderer's clock.
struct EmissionSpan {
  double from = 0.0;
  // Infinity while it still emits.
  double until = std::numeric_limits<double>::infinity();
};

// What the simulation reads of an effect: its play settings, its look and its pose.
struct EffectShape {
  bool looping = true;
  float duration = 5.0f;
  float lifetime = 5.0f;
  float rate = 10.0f;
  Vector4 color{1.0f};
  float size = 0.15f;
  float speed = 1.5f;
  float spreadDegrees = 25.0f;
  float gravity = 0.0f;
  Vector3 origin{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  std::uint32_t seed = 0;
};

struct Particle {
  Vector3 position;
  // Seconds since birth, below the lifetime.
  float age;
  // Diameter in world units and colour, both faded over the particle's life.
  float size;
  Vector4 color;
};

// A one-shot effect bursts this many particles when it emits nothing over time, and at
// least kMinBurst otherwise; the burst is born over its first kBurstSeconds.
inline constexpr int kBurstCount = 24;
inline constexpr int kMinBurst = 12;
inline constexpr double kBurstSeconds = 0.08;
// A bound on what one effect draws.
inline constexpr int kMaxParticles = 600;
inline constexpr float kGravity = 9.81f;

inline EffectShape ShapeOf(const ParticleEffect& effect, std::uint32_t seed) {
  EffectShape s;
  s.looping = effect.looping();
  s.duration = effect.duration();
  s.lifetime = effect.startLifetime();
  s.rate = effect.emissionEnabled() ? effect.rateOverTime() : 0.0f;
  s.color = effect.startColor();
  s.size = effect.startSize();
  s.speed = effect.startSpeed();
  s.spreadDegrees = effect.spreadAngle();
  s.gravity = effect.gravityModifier();
  s.origin = effect.node().position();
  s.rotation = effect.node().rotation();
  s.seed = seed;
  return s;
}

// How many slots the effect has: rate x lifetime for a looping effect (the particles alive
// at once while it emits steadily), a burst for a one-shot one.
inline int SlotCount(const EffectShape& s) {
  float n = 0.0f;
  if (s.looping) {
    n = std::max(0.0f, s.rate) * std::max(0.0f, s.lifetime);
  } else {
    n = s.rate > 0.0f ? std::max(static_cast<float>(kMinBurst), s.rate * std::max(0.0f, s.duration))
                      : static_cast<float>(kBurstCount);
  }
  return std::min(kMaxParticles, static_cast<int>(std::lround(n)));
}

// The hash, and a number in [0, 1) from it.
inline std::uint32_t Mix(std::uint32_t x) { return math::MixHash(x); }
inline float Unit(std::uint32_t h) { return static_cast<float>(h >> 8) * (1.0f / 16777216.0f); }

// A direction at most `spreadDegrees` from +z, spread evenly over the cone's solid angle.
inline Vector3 ConeDirection(float spreadDegrees, float u, float v) {
  const float spread = std::clamp(spreadDegrees, 0.0f, 180.0f) * math::kDeg2Rad;
  const float cosTheta = 1.0f - u * (1.0f - std::cos(spread));
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = 2.0f * math::kPi * v;
  return {sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
}

// Slot `slot` born at `birth` (its `cycle`th life), seen `age` seconds later.
inline Particle MakeParticle(const EffectShape& s, int slot, std::int64_t cycle, float age) {
  const std::uint32_t h = Mix(s.seed ^ Mix(static_cast<std::uint32_t>(slot) * 0x9e3779b9U ^
                                           static_cast<std::uint32_t>(cycle) * 0x85ebca6bU));
  const float u = Unit(Mix(h ^ 0x1u)), v = Unit(Mix(h ^ 0x2u));
  const float speedJitter = 0.7f + 0.3f * Unit(Mix(h ^ 0x3u));
  const float sizeJitter = 0.75f + 0.5f * Unit(Mix(h ^ 0x4u));
  const Vector3 direction = s.rotation * ConeDirection(s.spreadDegrees, u, v);
  const Vector3 fall(0.0f, -0.5f * kGravity * s.gravity * age * age, 0.0f);
  const float t = s.lifetime > 0.0f ? std::clamp(age / s.lifetime, 0.0f, 1.0f) : 1.0f;
  // A quick fade-in, then out over the whole life; particles shrink a little as they go.
  const float fadeIn = std::min(1.0f, age / std::max(1e-3f, 0.06f * s.lifetime));
  Vector4 color = s.color;
  color.a *= fadeIn * std::pow(1.0f - t, 3.0f);
  return {s.origin + direction * (s.speed * speedJitter * age) + fall, age, s.size * sizeJitter * (1.0f - 0.4f * t),
          color};
}

// Appends the particles alive at `now`.
inline void Simulate(const EffectShape& s, const EmissionSpan& span, double now, std::vector<Particle>& out) {
  const int slots = SlotCount(s);
  if (slots <= 0 || s.lifetime <= 0.0f) return;
  const double life = s.lifetime;
  const double lastBirth = std::min(now, span.until);
  for (int i = 0; i < slots; ++i) {
    double birth = 0.0;
    std::int64_t cycle = 0;
    if (s.looping) {
      // Slots keep their phase when the count changes: the golden-ratio sequence spreads
      // any first n of them evenly over a life.
      const double phase = std::fmod(static_cast<double>(i) * 0.6180339887498949, 1.0) * life;
      const double k = std::floor((lastBirth - span.from - phase) / life);
      if (k < 0.0) continue;
      cycle = static_cast<std::int64_t>(k);
      birth = span.from + phase + k * life;
    } else {
      birth = span.from + static_cast<double>(Unit(Mix(s.seed ^ Mix(static_cast<std::uint32_t>(i) + 0x51u)))) *
                              std::min(kBurstSeconds, static_cast<double>(std::max(0.0f, s.duration)));
      if (birth > lastBirth) continue;
    }
    const double age = now - birth;
    if (age < 0.0 || age >= life) continue;
    out.push_back(MakeParticle(s, i, cycle, static_cast<float>(age)));
  }
}

}  // namespace engine::particles
