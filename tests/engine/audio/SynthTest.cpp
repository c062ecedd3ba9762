// Sounds made from recipes: pitch, sweeps, filters, envelopes, loudness and loops, judged
// from the samples themselves.
#include <cmath>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Synth.h"

using engine::Envelope;
using engine::SoundLayer;
using engine::SoundRecipe;
using engine::Wave;

namespace {

constexpr int kRate = 44100;

int Crossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
  int n = 0;
  for (std::size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
  return n;
}

float Loudest(const std::vector<float>& s, std::size_t from, std::size_t to) {
  float m = 0.0f;
  for (std::size_t i = from; i < to; ++i) m = std::max(m, std::fabs(s[i]));
  return m;
}

SoundRecipe OneLayer(SoundLayer layer, float peak = 0.5f) {
  SoundRecipe r;
  r.layers = {layer};
  r.peak = peak;
  return r;
}

SoundLayer Held(Wave wave, float startHz, float endHz, float seconds) {
  SoundLayer l;
  l.wave = wave;
  l.startHz = startHz;
  l.endHz = endHz;
  l.envelope = {.attack = 0.001f, .decay = 0.001f, .sustain = 1.0f, .hold = seconds, .release = 0.001f};
  return l;
}

}  // namespace

TEST(SynthTest, PitchAndExponentialSweepsShowInTheZeroCrossings) {
  const auto a = engine::RenderSound(OneLayer(Held(Wave::Sine, 440.0f, 440.0f, 1.0f)), kRate);
  EXPECT_NEAR(Crossings(a, 0, kRate), 880, 4);
  // 200 Hz to 800 Hz: a quarter of the way the pitch has doubled from 200 only a quarter of
  // the log distance, ~283 Hz; three quarters in it is ~566 Hz.
  const auto sweep = engine::RenderSound(OneLayer(Held(Wave::Triangle, 200.0f, 800.0f, 1.0f)), kRate);
  const std::size_t tenth = kRate / 10;
  EXPECT_NEAR(Crossings(sweep, 2 * tenth, 3 * tenth) * 5.0f, 283.0f, 15.0f);
  EXPECT_NEAR(Crossings(sweep, 7 * tenth, 8 * tenth) * 5.0f, 566.0f, 25.0f);
}

TEST(SynthTest, FiltersShapeNoise) {
  SoundLayer white = Held(Wave::Noise, 0, 0, 0.5f);
  SoundLayer dull = white;
  dull.lowpassHz = 400.0f;
  SoundLayer thin = white;
  thin.highpassHz = 6000.0f;
  const int whiteCrossings = Crossings(engine::RenderSound(OneLayer(white), kRate), 0, kRate / 2);
  const int dullCrossings = Crossings(engine::RenderSound(OneLayer(dull), kRate), 0, kRate / 2);
  const int thinCrossings = Crossings(engine::RenderSound(OneLayer(thin), kRate), 0, kRate / 2);
  EXPECT_LT(dullCrossings * 5, whiteCrossings);
  EXPECT_GT(thinCrossings, whiteCrossings);
}

TEST(SynthTest, EnvelopesDelaysAndPeak) {
  const Envelope e{.attack = 0.01f, .decay = 0.1f, .sustain = 0.5f, .hold = 0.2f, .release = 0.1f};
  EXPECT_FLOAT_EQ(e.At(0.005f), 0.5f);
  EXPECT_FLOAT_EQ(e.At(0.01f), 1.0f);
  EXPECT_NEAR(e.At(0.1099f), 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(e.At(0.2f), 0.5f);
  EXPECT_NEAR(e.At(0.36f), 0.25f, 1e-4f);
  EXPECT_EQ(e.At(0.5f), 0.0f);
  EXPECT_EQ(e.At(-0.1f), 0.0f);

  SoundLayer late = Held(Wave::Sine, 300.0f, 300.0f, 0.2f);
  late.envelope = e;
  late.delay = 0.25f;
  SoundRecipe r = OneLayer(late, 0.3f);
  const auto s = engine::RenderSound(r, kRate);
  EXPECT_NEAR(static_cast<float>(s.size()) / kRate, 0.25f + e.length(), 1e-3f);
  EXPECT_FLOAT_EQ(r.length(), 0.25f + e.length());
  EXPECT_EQ(Loudest(s, 0, kRate / 4), 0.0f) << "silent before its delay";
  EXPECT_FLOAT_EQ(Loudest(s, 0, s.size()), 0.3f);
  // Rendering is the same every time, noise included.
  SoundRecipe noisy = r;
  noisy.layers.push_back(Held(Wave::Noise, 0, 0, 0.3f));
  EXPECT_EQ(engine::RenderSound(noisy, kRate), engine::RenderSound(noisy, kRate));
  noisy.seed = 2;
  EXPECT_NE(engine::RenderSound(noisy, kRate), engine::RenderSound(r, kRate));
}

// Played round and round, a loop's last sample runs on into its first as smoothly as any
// two neighbours inside it.
TEST(SynthTest, ALoopJoinsWithoutAClick) {
  SoundRecipe r = OneLayer(Held(Wave::Sine, 173.0f, 173.0f, 1.0f));
  r.layers.push_back(Held(Wave::Noise, 0, 0, 1.0f));
  r.layers.back().lowpassHz = 300.0f;
  r.loop = true;
  r.loopFade = 0.3f;
  const auto s = engine::RenderSound(r, kRate);
  EXPECT_NEAR(static_cast<float>(s.size()) / kRate, r.length(), 1e-3f);
  float steepest = 0.0f;
  for (std::size_t i = 1; i < s.size(); ++i) steepest = std::max(steepest, std::fabs(s[i] - s[i - 1]));
  EXPECT_LE(std::fabs(s.front() - s.back()), steepest);
  // Without the fade, the same sound cut off would jump.
  r.loop = false;
  const auto cut = engine::RenderSound(r, kRate);
  EXPECT_GT(std::fabs(cut.front() - cut[s.size() - 1]), 0.0f);
}

TEST(SynthTest, SixteenBitSamplesHoldAtFullScale) {
  const auto pcm = engine::ToPcm16({0.0f, 0.5f, -1.0f, 1.0f, 1.7f, -3.0f});
  EXPECT_EQ(pcm, (std::vector<std::int16_t>{0, 16384, -32767, 32767, 32767, -32767}));
}
