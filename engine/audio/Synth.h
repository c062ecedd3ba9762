#pragma once
// Sounds made from a recipe instead of a file: layers of oscillators and filtered noise,
// each with its own pitch sweep, filter sweep and envelope, summed and scaled to a peak.
#include <cstdint>
#include <vector>

namespace engine {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// Attack rises linearly from silence, decay falls to the sustain level along a curve, the
// sustain level holds, release falls linearly to silence. Times in seconds.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.0f;
  float hold = 0.0f;
  float release = 0.0f;

  float length() const { return attack + decay + hold + release; }
  // The level at t seconds from the start (0 outside the envelope).
  float At(float t) const;
};

struct SoundLayer {
  Wave wave = Wave::Sine;
  // Pitch, swept exponentially from start to end over the envelope (noise ignores it).
  float startHz = 440.0f;
  float endHz = 440.0f;
  // A slow wobble of the pitch (or, for noise, of the level): rate in Hz and depth as a
  // fraction.
  float wobbleHz = 0.0f;
  float wobbleDepth = 0.0f;
  // Filters of 12 dB an octave; 0 leaves the filter out. The low-pass cutoff sweeps exponentially
  // from lowpassHz to lowpassEndHz (0: no sweep).
  float lowpassHz = 0.0f;
  float lowpassEndHz = 0.0f;
  float highpassHz = 0.0f;
  float gain = 1.0f;
  float delay = 0.0f;  // seconds of silence before the layer starts
  Envelope envelope;
};

struct SoundRecipe {
  std::vector<SoundLayer> layers;
  // The loudest sample of the rendered sound, as a fraction of full scale.
  float peak = 0.25f;
  // A loop is rendered so that its end runs on into its start without a click: its last
  // `loopFade` seconds are faded into its first.
  bool loop = false;
  float loopFade = 0.25f;
  // Seeds the noise, so a recipe always renders the same samples.
  std::uint32_t seed = 1;

  // Seconds of sound: the longest layer with its delay, less the fade of a loop.
  float length() const;
};

// The recipe at sampleRate, scaled so that its loudest sample is recipe.peak (a silent
// recipe stays silent).
std::vector<float> RenderSound(const SoundRecipe& recipe, int sampleRate);
// Floats in [-1, 1] as 16-bit samples; values beyond are held at full scale.
std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples);

}  // namespace engine
