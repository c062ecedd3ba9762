/*
 * Renders a recipe into float samples. Each layer makes an oscillator or noise value, filters it,
 * shapes it with the envelope and adds it to one shared buffer. A loop's tail is then folded into
 * its head, and scaling comes last because summing and fading both change the loudest sample.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// A small, fixed noise source: the same seed gives the same samples on every platform.
class Noise {
 public:
  // A zero state would stay zero through the shifts and xors, so seed 0 becomes 1.
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

// The coefficient of a one-pole low-pass at cutoff Hz.
float PoleFor(float cutoff, int sampleRate) {
  return 1.0f - static_cast<float>(std::exp(-kTwoPi * cutoff / sampleRate));
}

// Moves by equal ratios: from 200 to 800, halfway gives 400. An end of 0 holds the start value,
// which is how lowpassEndHz 0 means no sweep.
float Sweep(float from, float to, float progress) {
  if (to <= 0.0f || from <= 0.0f) return from;
  return from * std::pow(to / from, progress);
}

float Oscillator(Wave wave, double phase) {
  const double cycle = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine: return static_cast<float>(std::sin(kTwoPi * cycle));
    case Wave::Triangle: return static_cast<float>(cycle < 0.5 ? 4.0 * cycle - 1.0 : 3.0 - 4.0 * cycle);
    // Rounded edges: a hard square or saw buzzes and aliases at these pitches.
    case Wave::Square: return static_cast<float>(std::tanh(4.0 * std::sin(kTwoPi * cycle)) / std::tanh(4.0));
    case Wave::Saw: {
      double sum = 0.0;
      for (int k = 1; k <= 6; ++k) sum += std::sin(kTwoPi * k * cycle) / k;
      return static_cast<float>(sum * 0.55);
    }
    case Wave::Noise: return 0.0f;
  }
  return 0.0f;
}

// Adds one layer into `out`.
void AddLayer(const SoundLayer& layer, int sampleRate, Noise& noise, std::vector<float>& out) {
  const float length = layer.envelope.length();
  const auto first = static_cast<std::size_t>(layer.delay * static_cast<float>(sampleRate));
  const auto count = static_cast<std::size_t>(length * static_cast<float>(sampleRate));
  double phase = 0.0;
  // Two one-pole stages each: 12 dB an octave.
  float low[2] = {0.0f, 0.0f};
  float lowOfHigh[2] = {0.0f, 0.0f};
  const float highPole = layer.highpassHz > 0.0f ? PoleFor(layer.highpassHz, sampleRate) : 0.0f;
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
    const float progress = length > 0.0f ? t / length : 0.0f;
    const float wobble = layer.wobbleHz > 0.0f
                             ? layer.wobbleDepth * static_cast<float>(std::sin(kTwoPi * layer.wobbleHz * t))
                             : 0.0f;
    float value;
    if (layer.wave == Wave::Noise) {
      value = noise.Next() * (1.0f + wobble);
    } else {
      // Phase adds up in cycles, so a changing pitch bends the wave without a jump. At 480 Hz and
      // 48000 samples a second each step is 0.01.
      phase += Sweep(layer.startHz, layer.endHz, progress) * (1.0f + wobble) / sampleRate;
      value = Oscillator(layer.wave, phase);
    }
    if (layer.lowpassHz > 0.0f) {
      const float pole = PoleFor(Sweep(layer.lowpassHz, layer.lowpassEndHz, progress), sampleRate);
      for (float& stage : low) value = stage += pole * (value - stage);
    }
    if (highPole > 0.0f) {
      for (float& stage : lowOfHigh) {
        // Each stage takes its own low-passed copy away from the value, leaving what lies above
        // the cutoff.
        stage += highPole * (value - stage);
        value -= stage;
      }
    }
    out[first + i] += value * layer.gain * layer.envelope.At(t);
  }
}

}  // namespace

float Envelope::At(float t) const {
  if (t < 0.0f) return 0.0f;
  // A part lasting 0 seconds fails its own comparison, so its division by zero is never reached.
  if (t < attack) return t / attack;
  t -= attack;
  if (t < decay) {
    // A curve that falls fast first, reaching the sustain level exactly at the end.
    const float fall = (std::exp(-4.0f * t / decay) - std::exp(-4.0f)) / (1.0f - std::exp(-4.0f));
    return sustain + (1.0f - sustain) * fall;
  }
  t -= decay;
  if (t < hold) return sustain;
  t -= hold;
  if (t < release) return sustain * (1.0f - t / release);
  return 0.0f;
}

float SoundRecipe::length() const {
  float longest = 0.0f;
  for (const SoundLayer& layer : layers) longest = std::max(longest, layer.delay + layer.envelope.length());
  return loop ? std::max(0.0f, longest - loopFade) : longest;
}

std::vector<float> RenderSound(const SoundRecipe& recipe, int sampleRate) {
  // Measured without taking off the loop fade, since the tail must be rendered before it can be
  // blended into the head.
  float full = 0.0f;
  for (const SoundLayer& layer : recipe.layers) full = std::max(full, layer.delay + layer.envelope.length());
  std::vector<float> samples(static_cast<std::size_t>(full * static_cast<float>(sampleRate)), 0.0f);
  Noise noise(recipe.seed);
  // The layers draw from one noise source in turn, so adding or reordering noise layers changes
  // the samples of later ones.
  for (const SoundLayer& layer : recipe.layers) AddLayer(layer, sampleRate, noise, samples);
  if (recipe.loop) {
    // The tail fades out over the head as the head fades in, then is cut off.
    const auto fade = std::min(samples.size() / 2, static_cast<std::size_t>(recipe.loopFade * sampleRate));
    // With 1000 samples and a fade of 200, 800 are kept: sample 0 becomes the old sample 800,
    // which follows on from 799, the new end.
    const std::size_t kept = samples.size() - fade;
    for (std::size_t i = 0; i < fade; ++i) {
      const float in = static_cast<float>(i) / static_cast<float>(fade);
      samples[i] = samples[i] * in + samples[kept + i] * (1.0f - in);
    }
    samples.resize(kept);
  }
  float loudest = 0.0f;
  for (const float s : samples) loudest = std::max(loudest, std::fabs(s));
  if (loudest > 0.0f) {
    const float scale = recipe.peak / loudest;
    for (float& s : samples) s *= scale;
  }
  return samples;
}

std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples) {
  std::vector<std::int16_t> pcm(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  }
  return pcm;
}

}  // namespace engine
