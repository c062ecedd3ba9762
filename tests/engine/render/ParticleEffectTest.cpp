/*
 * Drives a parent effect and its child through play, stop, clear and deactivation, and checks
 * which states they pass through and when their stop listeners fire. Time moves only through
 * Frames, so the frame counts are chosen to fall just before and just after a lifetime or duration
 * ends. Both effects report into one list, which therefore shows the order of the stops as well as
 * their number.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/render/ParticleEffect.h"
#include "tests/support/EngineFixture.h"

using engine::ParticleEffect;

// Frames are 1/60 s. A parent effect with one child effect, each counting its stops.
class ParticleEffectTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Load("s", [&](engine::Scene& s) {
      engine::Node& root = s.CreateRoot("fx");
      parent = &root.AddComponent<ParticleEffect>();
      child = &root.CreateChild("sparks").AddComponent<ParticleEffect>();
    });
    for (ParticleEffect* e : {parent, child}) {
      e->SetStartLifetime(0.5f);
      // The listener writes into the fixture's list through this, so one list serves both effects.
      e->AddStopListener([this](ParticleEffect& stopped) { stops.push_back(&stopped); });
    }
    Frames(1);  // first-frame steps, so the effects update from now on
  }
  ParticleEffect* parent = nullptr;
  ParticleEffect* child = nullptr;
  std::vector<ParticleEffect*> stops;
};

TEST_F(ParticleEffectTest, PlayAndStopReachTheChildrenOnlyWhenAsked) {
  parent->Play(false);
  EXPECT_TRUE(parent->isPlaying());
  EXPECT_FALSE(child->isPlaying());
  parent->Play();
  EXPECT_TRUE(child->isPlaying());

  parent->Stop(false, true);
  EXPECT_FALSE(parent->isPlaying());
  EXPECT_TRUE(child->isPlaying());
  parent->Play();
  parent->Stop(true, true);
  EXPECT_FALSE(child->isPlaying());
  // The first entry is the stop of the parent alone; the other two come from the stop that
  // included the child, parent first.
  EXPECT_EQ(stops, (std::vector<ParticleEffect*>{parent, parent, child}));
}

TEST_F(ParticleEffectTest, StopWithoutClearLetsTheParticlesLiveOutTheirLifetime) {
  parent->Play(false);
  Frames(30);
  parent->Stop(false);
  EXPECT_FALSE(parent->isPlaying());
  EXPECT_FALSE(parent->isEmitting());
  // Between the stop and the death of the last particle the effect is neither playing nor stopped.
  EXPECT_FALSE(parent->isStopped());
  // With a lifetime of 0.5 s, or 30 frames, 29 frames (0.48 s) are too few and 31 (0.52 s) are
  // enough.
  Frames(29);
  EXPECT_TRUE(stops.empty());
  Frames(2);
  EXPECT_TRUE(parent->isStopped());
  EXPECT_EQ(stops, std::vector<ParticleEffect*>{parent});

  // Stopping or clearing a stopped effect reports nothing more.
  parent->Stop(true, true);
  parent->Clear();
  EXPECT_EQ(stops.size(), 1u);
}

TEST_F(ParticleEffectTest, ClearEndsAStoppedEffectAtOnceButNotAnEmittingOne) {
  parent->Play(false);
  // Clearing an emitting effect doesn't end it, so no stop is reported. After Stop, the same call
  // ends the effect without waiting out the lifetime.
  parent->Clear(false);
  EXPECT_TRUE(parent->isPlaying());
  EXPECT_TRUE(stops.empty());
  parent->Stop(false);
  parent->Clear(false);
  EXPECT_TRUE(parent->isStopped());
  EXPECT_EQ(stops.size(), 1u);
}

TEST_F(ParticleEffectTest, ANonLoopingEffectStopsByItselfAfterDurationAndLifetime) {
  parent->SetLooping(false);
  parent->SetDuration(1.0f);
  parent->SetRateOverTime(30.0f);
  parent->Play(false);
  Frames(58);
  EXPECT_TRUE(parent->isEmitting());
  Frames(4);  // past 1 s: emission over, the last particles still alive
  EXPECT_FALSE(parent->isEmitting());
  // An effect that runs out by itself still counts as playing while its last particles live,
  // unlike one ended by Stop, which reads as not playing at once.
  EXPECT_TRUE(parent->isPlaying());
  // 30 per second over a duration of 1 s gives 30, with one particle of leeway for rounding at the
  // frame steps.
  EXPECT_NEAR(static_cast<double>(parent->emittedCount()), 30.0, 1.0);
  Frames(26);  // 1.47 s
  EXPECT_TRUE(stops.empty());
  Frames(4);  // 1.53 s
  EXPECT_FALSE(parent->isPlaying());
  EXPECT_EQ(stops, std::vector<ParticleEffect*>{parent});
  Frames(120);
  EXPECT_EQ(stops.size(), 1u);
  EXPECT_EQ(parent->stopCount(), 1);
}

TEST_F(ParticleEffectTest, DeactivationStopsAndClearsSilentlyAndPlayNeedsAnActiveEffect) {
  parent->Play();
  parent->node().SetActive(false);
  EXPECT_FALSE(parent->isPlaying());
  EXPECT_TRUE(child->isStopped());
  // Deactivating the parent also stops the child, but unlike Stop it calls no listener.
  EXPECT_TRUE(stops.empty());
  parent->Play();
  EXPECT_FALSE(parent->isPlaying());

  parent->node().SetActive(true);
  child->node().SetActive(false);
  parent->Play();
  EXPECT_TRUE(parent->isPlaying());
  // Play on the parent passes over a child whose own node is inactive.
  EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleEffectTest, PlayOnAwakeAndTheEmissionHandle) {
  child->SetPlayOnAwake(true);
  // The flag was set after the effect had already come up, so the node is switched off and on to
  // make it take effect.
  child->node().SetActive(false);
  child->node().SetActive(true);
  EXPECT_TRUE(child->isPlaying());

  const engine::EmissionModule emission = parent->emission();
  // The handle is const, yet it writes through to the effect it came from.
  emission.SetRateOverTime(20.0f);
  EXPECT_FLOAT_EQ(parent->rateOverTime(), 20.0f);
  parent->Play(false);
  Frames(60);
  EXPECT_NEAR(static_cast<double>(parent->emittedCount()), 20.0, 1.0);
  emission.SetEnabled(false);
  Frames(60);
  // Another second at 20 per second would have brought the count to about 40; with emission
  // disabled it stays where it was.
  EXPECT_NEAR(static_cast<double>(parent->emittedCount()), 20.0, 1.0);
}
