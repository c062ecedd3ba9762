#include "engine/render/CameraNoise.h"

#include <cmath>

#include "engine/math/Hash.h"

namespace engine {

namespace {

using math::MixHash;

// The gradient at a lattice point, in [-1, 1].
double Gradient(std::int64_t lattice, std::uint32_t seed) {
  const std::uint32_t h = MixHash(static_cast<std::uint32_t>(lattice) ^ MixHash(seed + 0x9e3779b9U));
  return static_cast<double>(h) / 4294967295.0 * 2.0 - 1.0;
}

// Two octaves, normalised back to [-1, 1]; each channel starts at its own offset so that the
// axes do not pass through zero together.
float Octaves(double x, std::uint32_t seed) {
  const double start = 0.37 * static_cast<double>(seed);
  const float sum = CameraNoise::Noise1D(x + start, seed) + 0.5f * CameraNoise::Noise1D(2.03 * x + start, seed + 101U);
  return sum / 1.5f;
}

constexpr std::uint32_t kPositionSeed = 1;
constexpr std::uint32_t kRotationSeed = 4;

}  // namespace

float CameraNoise::Noise1D(double x, std::uint32_t seed) {
  const double cell = std::floor(x);
  const double f = x - cell;
  const auto i = static_cast<std::int64_t>(cell);
  const double fade = f * f * f * (f * (f * 6.0 - 15.0) + 10.0);
  const double a = Gradient(i, seed) * f;
  const double b = Gradient(i + 1, seed) * (f - 1.0);
  // Each term is at most 1/2 in size; twice the blend spans [-1, 1].
  return static_cast<float>(2.0 * (a + (b - a) * fade));
}

void CameraNoise::Advance(float deltaTime) { phase_ += static_cast<double>(deltaTime) * frequencyGain_; }

Vector3 CameraNoise::Channels(std::uint32_t firstSeed) const {
  const double x = phase_ * profile_.frequency;
  return {Octaves(x, firstSeed), Octaves(x, firstSeed + 1), Octaves(x, firstSeed + 2)};
}

Vector3 CameraNoise::positionOffset() const {
  if (amplitudeGain_ == 0.0f) return Vector3(0.0f);
  return Channels(kPositionSeed) * (amplitudeGain_ * profile_.positionAmplitude);
}

Quaternion CameraNoise::rotationOffset() const {
  if (amplitudeGain_ == 0.0f) return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
  return math::FromEuler(Channels(kRotationSeed) * (amplitudeGain_ * profile_.rotationAmplitude));
}

}  // namespace engine
