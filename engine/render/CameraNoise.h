#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

// The shape of a camera noise at gain 1: how far it moves the camera (world units along each
// of the camera's axes), how far it turns it (degrees about each axis), and how fast.
struct CameraNoiseProfile {
  float positionAmplitude = 0.1f;
  float rotationAmplitude = 0.5f;
  float frequency = 8.0f;
};

// An extension of the virtual camera on the same node: a smooth, deterministic shake made of
// gradient (Perlin-style) noise, one channel per axis. The amplitude gain scales the whole
// shake (0: none at all); the frequency gain scales how fast the noise runs.
class CameraNoise : public Component {
 public:
  float amplitudeGain() const { return amplitudeGain_; }
  void SetAmplitudeGain(float gain) { amplitudeGain_ = gain; }
  void SetFrequencyGain(float gain) { frequencyGain_ = gain; }
  const CameraNoiseProfile& profile() const { return profile_; }

  // Runs the noise on by a frame; the brain calls it once per frame for the live camera.
  void Advance(float deltaTime);
  // Noise time: seconds run so far, times the frequency gain.
  double phase() const { return phase_; }

  // The displacement in the camera's axes, and the turn to apply in the camera's frame.
  Vector3 positionOffset() const;
  Quaternion rotationOffset() const;

  // Gradient noise of one variable in [-1, 1], zero at whole numbers, the same for the same
  // arguments everywhere.
  static float Noise1D(double x, std::uint32_t seed);

 private:
  Vector3 Channels(std::uint32_t firstSeed) const;

  float amplitudeGain_ = 1.0f;
  float frequencyGain_ = 1.0f;
  CameraNoiseProfile profile_;
  double phase_ = 0.0;
};

}  // namespace engine
