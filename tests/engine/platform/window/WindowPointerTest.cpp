#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/PointerFinger.h"

namespace {

using engine::TouchPhase;
using engine::Vector2;

struct Sample {
  bool down;
  Vector2 cursor;
  std::optional<TouchPhase> phase;  // none: no touch this frame
  Vector2 delta;
};

// One press, a still frame, a drag, a release, idle frames, and a click that lasts a
// single frame: the finger's phase and the move since the last touch, frame by frame.
TEST(WindowPointerTest, ButtonAndCursorBecomeFingerZero) {
  const std::vector<Sample> frames = {
      {false, {10, 10}, std::nullopt, {0, 0}},
      {true, {100, 200}, TouchPhase::Began, {0, 0}},
      {true, {100, 200}, TouchPhase::Stationary, {0, 0}},
      {true, {130, 190}, TouchPhase::Moved, {30, -10}},
      {true, {160, 190}, TouchPhase::Moved, {30, 0}},
      {false, {170, 195}, TouchPhase::Ended, {10, 5}},
      {false, {300, 300}, std::nullopt, {0, 0}},
      {true, {50, 60}, TouchPhase::Began, {0, 0}},
      {false, {50, 60}, TouchPhase::Ended, {0, 0}},
      {false, {50, 60}, std::nullopt, {0, 0}},
  };
  engine::PointerFinger finger;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const Sample& f = frames[i];
    const auto touch = finger.Sample(f.down, f.cursor);
    ASSERT_EQ(touch.has_value(), f.phase.has_value()) << "frame " << i;
    EXPECT_EQ(finger.down(), f.down) << "frame " << i;
    if (!touch) continue;
    EXPECT_EQ(touch->fingerId, 0);
    EXPECT_EQ(touch->phase, *f.phase) << "frame " << i;
    EXPECT_EQ(touch->position, f.cursor) << "frame " << i;
    EXPECT_EQ(touch->deltaPosition, f.delta) << "frame " << i;
  }
}

}  // namespace
