// Critically damped smoothing: the spring's path, no overshoot, the speed cap, vectors.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/math/Math.h"
#include "engine/math/SmoothDamp.h"

using engine::math::SmoothDamp;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Steps a float from `from` toward `to` for `seconds`, at 60 steps a second.
float Damp(float from, float to, float smoothTime, float seconds, float& velocity,
          float maxSpeed = std::numeric_limits<float>::infinity()) {
  float value = from;
  for (int i = 0; i < static_cast<int>(std::lround(seconds / kDt)); ++i) {
    value = SmoothDamp(value, to, velocity, smoothTime, kDt, maxSpeed);
  }
  return value;
}

}  // namespace

// From rest a critically damped spring of rate w = 2 / smoothTime leaves (1 + wt) e^-wt of
// the gap after t seconds.
TEST(SmoothDampTest, FollowsTheCriticallyDampedSpringFromRest) {
  for (const float seconds : {0.1f, 0.2f, 0.5f, 1.0f}) {
    SCOPED_TRACE(seconds);
    float velocity = 0.0f;
    const float value = Damp(0.0f, 10.0f, 0.2f, seconds, velocity);
    const float w = 2.0f / 0.2f;
    const float left = (1.0f + w * seconds) * std::exp(-w * seconds);
    EXPECT_NEAR(10.0f - value, 10.0f * left, 0.02f);
    EXPECT_GT(velocity, 0.0f);
  }
}

TEST(SmoothDampTest, NeverPassesTheTarget) {
  // Thrown hard at the target: it stops on it, at rest.
  float velocity = 500.0f;
  EXPECT_EQ(SmoothDamp(0.0f, 1.0f, velocity, 0.2f, kDt), 1.0f);
  EXPECT_EQ(velocity, 0.0f);
  // From below and from above, every step stays on its side.
  for (const float from : {-3.0f, 3.0f}) {
    float v = 0.0f, value = from;
    for (int i = 0; i < 600; ++i) {
      value = SmoothDamp(value, 0.0f, v, 0.1f, kDt);
      ASSERT_GE(value * from, 0.0f) << "step " << i;
    }
    EXPECT_NEAR(value, 0.0f, 1e-4f);
  }
}

TEST(SmoothDampTest, KeepsUnderTheSpeedCapAndIsStillWithoutTime) {
  float velocity = 0.0f;
  float value = 0.0f;
  for (int i = 0; i < 60; ++i) {
    const float next = SmoothDamp(value, 100.0f, velocity, 0.2f, kDt, 2.0f);
    ASSERT_LE(next - value, 2.0f * kDt * 1.001f) << "step " << i;
    value = next;
  }
  EXPECT_GT(value, 1.5f) << "at the cap for most of a second";
  const float held = velocity;
  EXPECT_EQ(SmoothDamp(value, 100.0f, velocity, 0.2f, 0.0f), value);
  EXPECT_EQ(velocity, held);
}

TEST(SmoothDampTest, VectorsMoveAlongTheLineToTheTarget) {
  engine::Vector3 velocity(0.0f);
  engine::Vector3 value(1, 2, 3);
  const engine::Vector3 target(4, -2, 3);
  for (int i = 0; i < 12; ++i) value = SmoothDamp(value, target, velocity, 0.2f, kDt);
  float scalarVelocity = 0.0f;
  const float covered = Damp(0.0f, 1.0f, 0.2f, 0.2f, scalarVelocity);
  const engine::Vector3 expected = engine::Vector3(1, 2, 3) + (target - engine::Vector3(1, 2, 3)) * covered;
  EXPECT_NEAR(value.x, expected.x, 1e-4f);
  EXPECT_NEAR(value.y, expected.y, 1e-4f);
  EXPECT_NEAR(value.z, 3.0f, 1e-6f);
}
