/*
 * Starts delayed routines on an owner component, steps frames and checks when their actions run,
 * then checks the clocks themselves. A frame is 1/60 s of real time, so a number of frames stands
 * for a duration, and the time scale changes only game time. The random number test at the end
 * needs no engine.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "tests/support/EngineFixture.h"

using engine::Node;
using engine::Routine;

class RoutineTest : public EngineTest {
 protected:
  struct Owner : engine::Component {};
  void SetUp() override {
    EngineTest::SetUp();
    Load("s", [&](engine::Scene& s) { owner = &s.CreateRoot("owner").AddComponent<Owner>(); });
  }
  Owner* owner = nullptr;
};

TEST_F(RoutineTest, ZeroDelayAndNextFrameRunOnTheNextResumptionNotAtOnce) {
  int zero = 0, next = 0;
  engine::StartRoutine(*owner, Routine::Seconds(0.0f, [&] { ++zero; }));
  engine::StartRoutine(*owner, Routine::NextFrame([&] { ++next; }));
  EXPECT_EQ(zero + next, 0);
  Frames(1);
  EXPECT_EQ(zero, 1);
  EXPECT_EQ(next, 1);
  Frames(3);
  EXPECT_EQ(zero, 1) << "an action runs once";
}

TEST_F(RoutineTest, SecondsFollowScaledTimeAndRealSecondsIgnoreIt) {
  int scaled = 0, real = 0;
  engine::Time::SetTimeScale(0.5f);
  engine::StartRoutine(*owner, Routine::Seconds(0.5f, [&] { ++scaled; }));
  engine::StartRoutine(*owner, Routine::RealSeconds(0.5f, [&] { ++real; }));
  Frames(30);  // 0.5 s of real time, 0.25 s of game time
  EXPECT_EQ(real, 1);
  EXPECT_EQ(scaled, 0);
  // Sixty frames at half speed make just over 0.5 s of game time, since the float step is slightly
  // above 1/60.
  Frames(30);
  EXPECT_EQ(scaled, 1);
}

TEST_F(RoutineTest, RoutineDiesWhenOwnerIsDisabledDeactivatedOrDestroyed) {
  int calls = 0;
  auto start = [&] { engine::StartRoutine(*owner, Routine::Seconds(0.1f, [&] { ++calls; })); };
  start();
  // Off and on again before any frame runs: the owner is enabled by the time of the frames, yet
  // the routine is gone. Ten frames are about 0.17 s, enough for the 0.1 s wait to have fired.
  owner->SetEnabled(false);
  owner->SetEnabled(true);
  Frames(10);
  EXPECT_EQ(calls, 0) << "disabled";
  start();
  owner->node().SetActive(false);
  owner->node().SetActive(true);
  Frames(10);
  EXPECT_EQ(calls, 0) << "deactivated";
  start();
  engine::Destroy(owner);
  Frames(10);
  EXPECT_EQ(calls, 0) << "destroyed";
  // Ended routines must leave the runner, not just stay silent.
  EXPECT_EQ(engine().Service<engine::RoutineRunner>().count(), 0u);
}

TEST_F(RoutineTest, TimeCountsFramesAndScaledAndUnscaledSeconds) {
  engine::Time::SetTimeScale(2.0f);
  Frames(60);
  EXPECT_EQ(engine::Time::frameCount(), 60);
  EXPECT_NEAR(engine::Time::unscaledTime(), 1.0, 1e-5);
  EXPECT_NEAR(engine::Time::time(), 2.0, 1e-5);
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 2.0f / 60.0f);
  EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 1.0f / 60.0f);
}

// The clocks add each frame's float step exactly, in every build: 15 steps of the float
// nearest 1/60 make 0.25000001303851604, not the 0.25 that the double step would give, so a
// 0.25 s wait fires in the same frame whatever the optimiser.
TEST_F(RoutineTest, ClocksAddTheFloatStepsExactly) {
  engine::Time::SetTimeScale(0.5f);
  Frames(15);
  EXPECT_EQ(engine::Time::unscaledTime(), 0.25000001303851604);
  // Exactly half the unscaled sum, because multiplying by 0.5 loses nothing in binary floating
  // point.
  EXPECT_EQ(engine::Time::time(), 0.12500000651925802);
}

TEST(RandomTest, IntRangesExcludeTheTopFloatRangesIncludeItAndSeedsRepeat) {
  engine::Rng a(7), b(7);
  bool sawTop = false, sawBottom = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = a.Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    sawBottom |= v == 0;
    sawTop |= v == 2;
    ASSERT_EQ(v, b.Range(0, 3));
  }
  EXPECT_TRUE(sawBottom && sawTop);
  // Equal bounds return that bound, although an integer range otherwise leaves out its top.
  EXPECT_EQ(a.Range(5, 5), 5);
  for (int i = 0; i < 2000; ++i) {
    const float f = a.Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_EQ(a.Range(2.0f, 2.0f), 2.0f);
}
