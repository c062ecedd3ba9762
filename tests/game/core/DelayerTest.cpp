/*
 * Starts delayed callbacks as routines on a component and counts the calls while stepping fixed
 * frames; a second test asks whether screen points lie over registered UI targets. The fixture
 * loads a scene with one owner node, and the routines started on it last only while that node
 * stays active.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Utils.h"
#include "tests/support/GameFixture.h"

using VornUtils::Utils;

namespace {
struct Owner : engine::Component {};
struct Panel : engine::ui::RaycastTarget {
  engine::Vector2 min, max;
  bool CatchesScreenPoint(const engine::Vector2& p) const override {
    return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
  }
};
}  // namespace

class DelayerTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Load("s", [&](engine::Scene& s) { owner = &s.CreateRoot("owner").AddComponent<Owner>(); });
  }
  Owner* owner = nullptr;
};

TEST_F(DelayerTest, TimedDelayWaitsGameSecondsAndNeverRunsOnceTheNodeIsDeactivated) {
  int calls = 0;
  engine::StartRoutine(*owner, Utils::DelayerCor(0.25f, [&] { ++calls; }));
  Frames(14);
  EXPECT_EQ(calls, 0);
  Frames(1);  // 15 frames of 1/60 s
  EXPECT_EQ(calls, 1);
  engine::StartRoutine(*owner, Utils::DelayerCor(0.0f, [&] { ++calls; }));
  EXPECT_EQ(calls, 1) << "a zero delay still waits for the next resumption";
  engine::StartRoutine(*owner, Utils::DelayerCor(0.1f, [&] { ++calls; }));
  // Two routines are waiting here, the zero delay and the 0.1 s one. Both are lost with the
  // deactivation, and activating the node again does not bring them back.
  owner->node().SetActive(false);
  Frames(20);
  EXPECT_EQ(calls, 1);
  owner->node().SetActive(true);
  // A null callback is accepted and adds nothing, so the next routine's 10 brings the count from 1
  // to 11.
  engine::StartRoutine(*owner, Utils::DelayerCor(nullptr));
  engine::StartRoutine(*owner, Utils::DelayerCor([&] { calls += 10; }));
  Frames(1);
  EXPECT_EQ(calls, 11);
}

TEST_F(DelayerTest, APointOverUiFollowsTheRegisteredTargets) {
  Panel panel;
  panel.min = {0, 800};
  panel.max = {540, 960};
  EXPECT_FALSE(Utils::IsClickedOnUIObject({270, 900}));
  engine().Service<engine::ui::EventSystem>().Add(&panel);
  EXPECT_TRUE(Utils::IsClickedOnUIObject({270, 900}));
  EXPECT_FALSE(Utils::IsClickedOnUIObject({270, 100}));
  // The event system holds a pointer to a local panel, so the panel must be removed before it goes
  // out of scope.
  engine().Service<engine::ui::EventSystem>().Remove(&panel);
}
