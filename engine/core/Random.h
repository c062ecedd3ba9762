#pragma once
#include <cstdint>
#include <random>

namespace engine {

// A seedable generator. Draw order is part of the game's behaviour: nothing draws ahead.
class Rng {
 public:
  explicit Rng(std::uint32_t seed = 1) : gen_(seed) {}
  void Seed(std::uint32_t seed) { gen_.seed(seed); }
  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // Uniform float in [0, 1].
  float Value();

 private:
  std::uint32_t Next() { return static_cast<std::uint32_t>(gen_()); }
  std::mt19937 gen_;
};

// The engine-wide generator of the current engine.
class Random {
 public:
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float value();
};

}  // namespace engine
