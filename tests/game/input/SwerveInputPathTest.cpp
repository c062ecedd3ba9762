/*
 * Drives a path steering source with one scripted finger and checks the steering value it keeps.
 * The finger's movement in a frame, as a share of the screen width, is the target, and the stored
 * value closes in on it by at most one unit per second. Touch feeds one frame and returns the
 * events heard, while Drags() and value() show what was raised and what is stored. The value
 * carries over between frames, so the order of touches within a test matters.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "game/input/SwerveInput_Path.h"
#include "tests/support/InputFixture.h"

namespace {

using engine::TouchPhase;

constexpr float kStep = 1.0f / 60.0f;

// A 1080-pixel-wide screen at 60 frames per second.
class SwerveInputPathTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    StartEngine(1080);
    path_ = &AddSource<SwerveInput_Path>();
  }
  // One 60 fps frame of a single finger at x.
  std::string Touch(TouchPhase phase, float x) { return Frame({Finger(phase, x)}); }
  float value() const { return path_->_horizontalValue; }

  SwerveInput_Path* path_ = nullptr;
};

TEST_F(SwerveInputPathTest, HalfAScreenPerFrameSteersTowardHalfAtOneUnitPerSecond) {
  EXPECT_EQ(Touch(TouchPhase::Began, 100), "press");
  float x = 100;
  for (int frame = 1; frame <= 40; ++frame) {
    x += 540;
    Touch(TouchPhase::Moved, x);
    // 540 of 1080 pixels makes a target of 0.5, approached by 1/60 a frame: frame 15 expects 0.25,
    // and from frame 30 on the cap holds.
    const float expected = std::min(frame * kStep, 0.5f);
    ASSERT_EQ(Drags().size(), static_cast<std::size_t>(frame));
    EXPECT_NEAR(Drags().back().x, expected, 1e-5f) << "frame " << frame;
    EXPECT_EQ(Drags().back().y, 1.0f);
    EXPECT_EQ(value(), Drags().back().x);
  }
  EXPECT_EQ(value(), 0.5f) << "the target is reached exactly, not overshot";
}

TEST_F(SwerveInputPathTest, RestingSteersBackAndTheLiftUpdatesOnceWithoutDragging) {
  Touch(TouchPhase::Began, 100);
  for (int frame = 0; frame < 30; ++frame) Touch(TouchPhase::Moved, 640 + 540.0f * frame);
  ASSERT_EQ(value(), 0.5f);
  Touch(TouchPhase::Stationary, 640 + 540.0f * 29);
  EXPECT_NEAR(value(), 0.5f - kStep, 1e-5f);
  // Two screen widths to the left ask for full steering the other way.
  Touch(TouchPhase::Moved, 640 + 540.0f * 29 - 2160);
  EXPECT_NEAR(value(), 0.5f - 2 * kStep, 1e-5f);
  const std::size_t drags = Drags().size();
  EXPECT_EQ(Touch(TouchPhase::Ended, 0), "release");
  EXPECT_EQ(Drags().size(), drags);
  EXPECT_NEAR(value(), 0.5f - 3 * kStep, 1e-5f);
  // Without a finger nothing changes; a resting finger brings the value to exactly 0.
  EXPECT_EQ(Frame({}), "");
  EXPECT_NEAR(value(), 0.5f - 3 * kStep, 1e-5f);
  Touch(TouchPhase::Began, 300);
  // The value starts 27 steps of 1/60 above zero (30 up, 3 down), so the 28th frame leaves room
  // for float rounding.
  for (int frame = 0; frame < 28; ++frame) Touch(TouchPhase::Stationary, 300);
  EXPECT_EQ(value(), 0.0f);
  EXPECT_EQ(Drags().back().x, 0.0f);
}

TEST_F(SwerveInputPathTest, SteeringMovesOnWhileNobodyHearsAndCanceledTouchesChangeNothing) {
  Listen(false);
  Touch(TouchPhase::Began, 100);
  Touch(TouchPhase::Moved, 640);
  EXPECT_NEAR(value(), kStep, 1e-6f);
  Touch(TouchPhase::Canceled, 640);
  EXPECT_NEAR(value(), kStep, 1e-6f);
  Listen(true);
  // The source still measures from 640, so 1180 is again half a screen. The second step lands on
  // top of the one taken unheard.
  Touch(TouchPhase::Moved, 1180);
  EXPECT_NEAR(Drags().back().x, 2 * kStep, 1e-6f);
}

}  // namespace
