#include "engine/platform/openal/ToneSynth.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Math.h"

namespace engine {
namespace {

std::uint32_t Fnv1a(const std::string& text) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

// Semitones of a major pentatonic scale over two octaves from C5.
constexpr int kScale[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
constexpr float kC5 = 523.25f;
constexpr float kLength = 0.22f;
constexpr float kLoudness = 0.3f;

float Note(int semitones) { return kC5 * std::exp2(static_cast<float>(semitones) / 12.0f); }

}  // namespace

std::vector<std::int16_t> SynthesizeTone(const std::string& name, int sampleRate) {
  const std::uint32_t h = Fnv1a(name);
  const int note = kScale[h % (sizeof kScale / sizeof kScale[0])];
  const int shape = static_cast<int>((h >> 8) % 3);
  const float base = Note(note);
  const auto count = static_cast<std::size_t>(kLength * static_cast<float>(sampleRate));
  std::vector<std::int16_t> samples(count);
  double phase = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
    const float progress = t / kLength;
    float frequency = base;
    if (shape == 1) frequency = progress < 0.45f ? base : Note(note + 7);
    if (shape == 2) frequency = base * (1.5f - 0.6f * progress);
    phase += 2.0 * math::kPi * frequency / sampleRate;
    const float attack = std::min(1.0f, t / 0.005f);
    const float decay = std::exp(-progress * 5.0f) * (1.0f - progress);
    const float wave = std::sin(static_cast<float>(phase)) + 0.25f * std::sin(2.0f * static_cast<float>(phase));
    samples[i] = static_cast<std::int16_t>(32767.0f * kLoudness * attack * decay * wave / 1.25f);
  }
  return samples;
}

}  // namespace engine
