/*
 * Maps raw 32-bit draws onto integer and float ranges. The Random functions forward to the current
 * engine's one generator, so their callers share a single draw sequence.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace engine {

int Rng::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first because a range such as INT_MIN to INT_MAX overflows int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection sampling keeps every value equally likely.
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
  std::uint64_t draw;
  // For a span of 10 the limit is 4294967290, so the six draws from there up are repeated; one
  // call may use several draws.
  do {
    draw = Next();
  } while (draw >= limit);
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

// The divisor is the largest draw, so exactly 1 can come out.
float Rng::Value() { return static_cast<float>(static_cast<double>(Next()) / 4294967295.0); }

float Rng::Range(float minInclusive, float maxInclusive) {
  const double t = static_cast<double>(Next()) / 4294967295.0;
  return static_cast<float>(minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * t);
}

int Random::Range(int minInclusive, int maxExclusive) { return Engine::Current().rng().Range(minInclusive, maxExclusive); }
float Random::Range(float minInclusive, float maxInclusive) {
  return Engine::Current().rng().Range(minInclusive, maxInclusive);
}
float Random::value() { return Engine::Current().rng().Value(); }

}  // namespace engine
