#include "game/flow/SoundDesign.h"

#include "game/flow/SoundTypes.h"

namespace {

using engine::Envelope;
using engine::SoundLayer;
using engine::SoundRecipe;
using engine::Wave;

SoundLayer Tone(Wave wave, float startHz, float endHz, Envelope envelope, float gain = 1.0f, float delay = 0.0f) {
  SoundLayer layer;
  layer.wave = wave;
  layer.startHz = startHz;
  layer.endHz = endHz;
  layer.envelope = envelope;
  layer.gain = gain;
  layer.delay = delay;
  return layer;
}

SoundLayer Hiss(float lowpassHz, float highpassHz, Envelope envelope, float gain = 1.0f) {
  SoundLayer layer;
  layer.wave = Wave::Noise;
  layer.lowpassHz = lowpassHz;
  layer.highpassHz = highpassHz;
  layer.envelope = envelope;
  layer.gain = gain;
  return layer;
}

// Money coming in: two bright bell notes a fifth apart, the second a moment later, each
// with a quiet inharmonic partial that makes it ring.
SoundRecipe RewardChime() {
  const Envelope ring{.attack = 0.002f, .decay = 0.38f};
  SoundRecipe r;
  r.layers = {Tone(Wave::Sine, 1318.5f, 1318.5f, ring), Tone(Wave::Sine, 3639.0f, 3639.0f, ring, 0.18f),
              Tone(Wave::Sine, 1975.5f, 1975.5f, ring, 0.8f, 0.06f),
              Tone(Wave::Sine, 5452.0f, 5452.0f, ring, 0.14f, 0.06f)};
  r.peak = 0.19f;
  r.seed = 11;
  return r;
}

// A button bought: a short bright tick over a quick falling blip.
SoundRecipe PurchaseClick() {
  SoundRecipe r;
  r.layers = {Hiss(9000.0f, 2500.0f, {.attack = 0.001f, .decay = 0.025f}),
              Tone(Wave::Triangle, 1900.0f, 1100.0f, {.attack = 0.002f, .decay = 0.06f}, 0.7f)};
  r.peak = 0.15f;
  r.seed = 23;
  return r;
}

// Two welders become one: air rushing past as its brightness opens, over a rising hum.
SoundRecipe MergeWhoosh() {
  SoundLayer air = Hiss(250.0f, 120.0f, {.attack = 0.18f, .decay = 0.32f, .sustain = 0.0f});
  air.lowpassEndHz = 3200.0f;
  SoundRecipe r;
  r.layers = {air, Tone(Wave::Saw, 180.0f, 520.0f, {.attack = 0.15f, .decay = 0.35f}, 0.35f)};
  r.peak = 0.18f;
  r.seed = 37;
  return r;
}

// A crack opens: a dull knock on steel, a low thump that drops in pitch under a short rap.
SoundRecipe CrackKnock() {
  SoundRecipe r;
  r.layers = {Tone(Wave::Sine, 150.0f, 70.0f, {.attack = 0.002f, .decay = 0.16f}),
              Tone(Wave::Triangle, 420.0f, 300.0f, {.attack = 0.001f, .decay = 0.05f}, 0.4f),
              Hiss(1400.0f, 200.0f, {.attack = 0.001f, .decay = 0.02f}, 0.6f)};
  r.peak = 0.16f;
  r.seed = 41;
  return r;
}

// Water forcing its way out: a bright hiss that swells and fades.
SoundRecipe LeakHiss() {
  SoundLayer spray = Hiss(7000.0f, 1600.0f, {.attack = 0.06f, .decay = 0.1f, .sustain = 0.7f, .hold = 0.25f,
                                              .release = 0.3f});
  spray.wobbleHz = 7.0f;
  spray.wobbleDepth = 0.25f;
  SoundRecipe r;
  r.layers = {spray};
  r.peak = 0.12f;
  r.seed = 53;
  return r;
}

// The tank: a low rumble of moving water with a slow swell, two seconds that loop.
SoundRecipe WaterLoop() {
  const Envelope steady{.attack = 0.001f, .decay = 0.001f, .sustain = 1.0f, .hold = 2.5f, .release = 0.001f};
  SoundLayer rumble = Hiss(380.0f, 40.0f, steady);
  SoundLayer swell = Hiss(900.0f, 250.0f, steady, 0.5f);
  swell.wobbleHz = 0.8f;
  swell.wobbleDepth = 0.6f;
  SoundRecipe r;
  r.layers = {rumble, swell};
  r.peak = 0.10f;
  r.loop = true;
  r.loopFade = 0.4f;
  r.seed = 67;
  return r;
}

}  // namespace

const std::vector<std::pair<std::string, engine::SoundRecipe>>& GameSounds() {
  static const std::vector<std::pair<std::string, engine::SoundRecipe>> sounds = {
      {SoundTypes::OnMoneyIncrement, RewardChime()}, {SoundTypes::OnUpgradeSelected, PurchaseClick()},
      {SoundTypes::OnWelderMerged, MergeWhoosh()},   {SoundTypes::OnCrackSpawn, CrackKnock()},
      {SoundTypes::OnCrackLeak, LeakHiss()},         {SoundTypes::WaterLoop, WaterLoop()},
  };
  return sounds;
}
