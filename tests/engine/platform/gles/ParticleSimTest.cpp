#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/platform/gles/detail/ParticleSim.h"
#include "engine/platform/gles/detail/ParticleTimeline.h"
#include "engine/render/ParticleEffect.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vector3;
using namespace engine::particles;

std::vector<Particle> At(const EffectShape& shape, const EmissionSpan& span, double now) {
  std::vector<Particle> out;
  Simulate(shape, span, now, out);
  return out;
}

float AngleDegrees(const Vector3& a, const Vector3& b) {
  const float c = glm::dot(glm::normalize(a), glm::normalize(b));
  return std::acos(std::fmax(-1.0f, std::fmin(1.0f, c))) * engine::math::kRad2Deg;
}

EffectShape Jet(float rate, float lifetime, float spread, const Vector3& euler) {
  EffectShape s;
  s.rate = rate;
  s.lifetime = lifetime;
  s.spreadDegrees = spread;
  s.speed = 2.0f;
  s.origin = {1.0f, 2.0f, -3.0f};
  s.rotation = engine::math::FromEuler(euler);
  s.seed = 7;
  return s;
}

// A steady looping effect: rate x lifetime particles, each inside the cone around the
// node's forward (no gravity), each younger than its lifetime, at every moment sampled.
TEST(ParticleSim, SteadyEmissionFillsTheConeWithRateTimesLifetimeParticles) {
  struct Case {
    float rate, lifetime, spread;
    Vector3 euler;
    int count;
  };
  const Case cases[] = {
      {20.0f, 5.0f, 12.0f, {-15.0f, 180.0f, 0.0f}, 100},
      {10.0f, 0.5f, 40.0f, {0.0f, -90.0f, 0.0f}, 5},
      {40.0f, 1.0f, 180.0f, {90.0f, 0.0f, 0.0f}, 40},
      {7.0f, 0.3f, 0.0f, {0.0f, 0.0f, 0.0f}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spread);
    const EffectShape shape = Jet(c.rate, c.lifetime, c.spread, c.euler);
    const Vector3 forward = shape.rotation * engine::math::kForward;
    for (double now : {10.0 + c.lifetime, 10.0 + 3.3 * c.lifetime, 10.0 + 7.77 * c.lifetime}) {
      const auto particles = At(shape, EmissionSpan{10.0}, now);
      EXPECT_EQ(static_cast<int>(particles.size()), c.count);
      for (const Particle& p : particles) {
        EXPECT_GE(p.age, 0.0f);
        EXPECT_LT(p.age, c.lifetime);
        if (glm::distance(p.position, shape.origin) > 1e-4f) {
          EXPECT_LE(AngleDegrees(p.position - shape.origin, forward), c.spread + 0.05f);
        }
      }
    }
  }
}

// Particles are only born while the effect emits: none older than the emission, none
// younger than its end, and none once the last has lived out its lifetime.
TEST(ParticleSim, ParticlesAreBornOnlyWhileTheEffectEmits) {
  const EffectShape shape = Jet(30.0f, 2.0f, 25.0f, {0.0f, 0.0f, 0.0f});
  const auto early = At(shape, EmissionSpan{4.0}, 4.5);
  EXPECT_GT(early.size(), 0u);
  EXPECT_LT(early.size(), 60u);
  for (const Particle& p : early) EXPECT_LE(p.age, 0.5f + 1e-4f);
  EXPECT_TRUE(At(shape, EmissionSpan{4.0}, 3.9).empty());

  const EmissionSpan ended{4.0, 10.0};
  const auto dying = At(shape, ended, 11.0);
  EXPECT_GT(dying.size(), 0u);
  EXPECT_LT(dying.size(), 60u);
  for (const Particle& p : dying) EXPECT_GE(p.age, 1.0f - 1e-4f);
  EXPECT_TRUE(At(shape, ended, 12.0).empty());
}

// A one-shot effect bursts at its start: rate x duration particles, at least a handful,
// a fixed burst when it has no rate, all gone a lifetime later.
TEST(ParticleSim, OneShotEffectsBurstAndFade) {
  struct Case {
    float rate, duration;
    int count;
  };
  for (const Case& c : {Case{120.0f, 1.0f, 120}, Case{10.0f, 0.6f, kMinBurst}, Case{0.0f, 0.3f, kBurstCount}}) {
    SCOPED_TRACE(c.rate);
    EffectShape shape = Jet(c.rate, 0.4f, 180.0f, {0.0f, 0.0f, 0.0f});
    shape.looping = false;
    shape.duration = c.duration;
    EXPECT_EQ(static_cast<int>(At(shape, EmissionSpan{1.0}, 1.0 + kBurstSeconds + 0.01).size()), c.count);
    EXPECT_TRUE(At(shape, EmissionSpan{1.0}, 1.0 + kBurstSeconds + 0.41).empty());
  }
}

// The same effect at the same moment gives the same particles; a lower rate keeps the
// particles it still has where they were (no jump when a crack's spray thins); another
// seed gives other directions; gravity pulls them below their unhindered path.
TEST(ParticleSim, ParticlesFollowFromTheirInputsAlone) {
  const EffectShape heavy = Jet(20.0f, 3.0f, 30.0f, {0.0f, 0.0f, 0.0f});
  const EmissionSpan span{0.0};
  const auto a = At(heavy, span, 7.25);
  const auto b = At(heavy, span, 7.25);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);

  EffectShape thin = heavy;
  thin.rate = 10.0f;
  const auto fewer = At(thin, span, 7.25);
  ASSERT_EQ(fewer.size(), 30u);
  for (const Particle& p : fewer) {
    bool kept = false;
    for (const Particle& q : a) kept = kept || (q.position == p.position && q.age == p.age);
    EXPECT_TRUE(kept);
  }

  EffectShape other = heavy;
  other.seed = 8;
  EXPECT_NE(At(other, span, 7.25).front().position, a.front().position);

  EffectShape falling = heavy;
  falling.gravity = 1.0f;
  const auto fallen = At(falling, span, 7.25);
  ASSERT_EQ(fallen.size(), a.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_NEAR(a[i].position.y - fallen[i].position.y, 0.5f * kGravity * a[i].age * a[i].age, 1e-3f);
  }
}

// The timeline reads when an effect started from its own state: a stopped effect has no
// entry, a stop lets the emission end now, a replay starts a new span with a new seed.
class ParticleTimelineTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Load("s", [&](engine::Scene& s) { effect = &s.CreateRoot("fx").AddComponent<engine::ParticleEffect>(); });
    effect->SetStartLifetime(0.5f);
    Frames(1);
  }
  const ParticleTimeline::Entry* Track(double now) {
    timeline.BeginFrame();
    const auto* entry = timeline.Track(*effect, now);
    timeline.Sweep();
    return entry;
  }
  engine::ParticleEffect* effect = nullptr;
  ParticleTimeline timeline;
};

TEST_F(ParticleTimelineTest, FollowsPlayStopAndReplay) {
  EXPECT_EQ(Track(100.0), nullptr);
  effect->Play();
  Frames(30);
  const auto* entry = Track(100.0);
  ASSERT_NE(entry, nullptr);
  EXPECT_NEAR(entry->span.from, 100.0 - effect->time(), 1e-6);
  EXPECT_TRUE(std::isinf(entry->span.until));
  const std::uint32_t firstSeed = entry->seed;

  effect->Stop();
  Frames(1);
  entry = Track(100.1);
  ASSERT_NE(entry, nullptr);
  EXPECT_DOUBLE_EQ(entry->span.until, 100.1);

  effect->Play();
  Frames(1);
  entry = Track(100.2);
  ASSERT_NE(entry, nullptr);
  EXPECT_NEAR(entry->span.from, 100.2 - effect->time(), 1e-6);
  EXPECT_TRUE(std::isinf(entry->span.until));
  EXPECT_NE(entry->seed, firstSeed);

  effect->Stop(true, true);
  EXPECT_EQ(Track(100.3), nullptr);
  EXPECT_EQ(timeline.size(), 0u);
}

TEST_F(ParticleTimelineTest, DropsEffectsNotSeenOrDestroyed) {
  effect->Play();
  Frames(1);
  ASSERT_NE(Track(1.0), nullptr);
  timeline.BeginFrame();
  timeline.Sweep();
  EXPECT_EQ(timeline.size(), 0u);

  timeline.BeginFrame();
  ASSERT_NE(timeline.Track(*effect, 2.0), nullptr);
  engine::Destroy(effect->node());
  timeline.Sweep();
  EXPECT_EQ(timeline.size(), 0u);
}

}  // namespace
