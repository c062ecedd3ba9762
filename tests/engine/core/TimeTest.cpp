#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

class TimeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Load("s", [](engine::Scene& s) { s.CreateRoot("root"); });
  }
};

TEST_F(TimeTest, TimeCountsFramesAndScaledAndUnscaledSeconds) {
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
TEST_F(TimeTest, ClocksAddTheFloatStepsExactly) {
  engine::Time::SetTimeScale(0.5f);
  Frames(15);
  EXPECT_EQ(engine::Time::unscaledTime(), 0.25000001303851604);
  EXPECT_EQ(engine::Time::time(), 0.12500000651925802);
}
