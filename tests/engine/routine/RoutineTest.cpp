/*
 * Checks when routines run their action and what ends them early. Each test starts routines on an
 * owner component and steps frames, counting the calls; starting one never runs its action on the
 * spot.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "tests/support/EngineFixture.h"

using engine::Node;
using engine::Routine;

class RoutineTest : public EngineTest {
 protected:
  // Adds no behaviour; a routine just needs a component whose life it can be tied to.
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
  Frames(30);
  // At half speed 60 frames make 1 s of real time but 0.5 s of game time, so the scaled wait ends
  // only now.
  EXPECT_EQ(scaled, 1);
}

TEST_F(RoutineTest, RoutineDiesWhenOwnerIsDisabledDeactivatedOrDestroyed) {
  int calls = 0;
  auto start = [&] { engine::StartRoutine(*owner, Routine::Seconds(0.1f, [&] { ++calls; })); };
  start();
  owner->SetEnabled(false);
  // Enabling again before any frame runs shows that disabling ends the routine for good instead of
  // pausing it. Ten frames outlast its 0.1 s.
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
  EXPECT_EQ(engine().Service<engine::RoutineRunner>().count(), 0u);
}
