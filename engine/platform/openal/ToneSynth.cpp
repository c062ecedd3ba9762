/*
 * Hashes a clip's name and reads the note from the hash's remainder and the shape from its higher
 * bits, so the same name gives the same recipe without any stored state.
 */
#include "engine/platform/openal/ToneSynth.h"

#include <cmath>
#include <cstdint>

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

// Twelve semitones double the frequency: 0 gives 523.25 Hz, 12 gives 1046.5 Hz.
float Note(int semitones) { return kC5 * std::exp2(static_cast<float>(semitones) / 12.0f); }

}  // namespace

SoundRecipe NamedTone(const std::string& name) {
  const std::uint32_t h = Fnv1a(name);
  const int note = kScale[h % (sizeof kScale / sizeof kScale[0])];
  const float base = Note(note);
  const Envelope bell{.attack = 0.005f, .decay = 0.22f};
  SoundLayer layer;
  layer.envelope = bell;
  layer.startHz = layer.endHz = base;
  SoundRecipe recipe;
  switch ((h >> 8) % 3) {
    case 0: {
      SoundLayer octave = layer;
      octave.startHz = octave.endHz = 2.0f * base;
      octave.gain = 0.25f;
      recipe.layers = {layer, octave};
      break;
    }
    case 1: {
      // Copied before the first note's envelope is shortened; the second note sets its own pitch,
      // delay and envelope.
      SoundLayer fifth = layer;
      layer.envelope = {.attack = 0.005f, .decay = 0.1f};
      fifth.startHz = fifth.endHz = Note(note + 7);
      fifth.delay = 0.1f;
      fifth.envelope = {.attack = 0.005f, .decay = 0.12f};
      recipe.layers = {layer, fifth};
      break;
    }
    default:
      // For the lowest note the pitch slides from about 785 Hz down to 471 Hz.
      layer.startHz = 1.5f * base;
      layer.endHz = 0.9f * base;
      recipe.layers = {layer};
  }
  recipe.peak = 0.2f;
  recipe.seed = h;
  return recipe;
}

}  // namespace engine
