/*
 * Checks the easing curves against a table of worked values, the exact ends of the exponential
 * curves, and the conversion between eases and their names. The table allows a small rounding
 * error, while the separate end test allows none. The name test walks the engine's own list of
 * eases, so an ease added to that list is covered without a change here.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace {

using engine::Ease;

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

// Values worked out from the curve definitions; the Back curves overshoot with 1.70158
// (2.5949095 for the in-out one).
TEST(EaseTest, CurvesAtStartMiddleAndEnd) {
  // For example, InBack at 0.5 is 2.70158 * 0.125 - 1.70158 * 0.25 = -0.0876975, and InExpo at 0.5
  // is 2^-5 = 0.03125.
  const EaseCase cases[] = {
      {Ease::Linear, 0.0f, 0.0f},     {Ease::Linear, 0.5f, 0.5f},         {Ease::Linear, 1.0f, 1.0f},
      {Ease::InQuad, 0.0f, 0.0f},     {Ease::InQuad, 0.5f, 0.25f},        {Ease::InQuad, 1.0f, 1.0f},
      {Ease::OutQuad, 0.0f, 0.0f},    {Ease::OutQuad, 0.5f, 0.75f},       {Ease::OutQuad, 1.0f, 1.0f},
      {Ease::InOutQuad, 0.0f, 0.0f},  {Ease::InOutQuad, 0.5f, 0.5f},      {Ease::InOutQuad, 1.0f, 1.0f},
      {Ease::InCubic, 0.0f, 0.0f},    {Ease::InCubic, 0.5f, 0.125f},      {Ease::InCubic, 1.0f, 1.0f},
      {Ease::OutCubic, 0.0f, 0.0f},   {Ease::OutCubic, 0.5f, 0.875f},     {Ease::OutCubic, 1.0f, 1.0f},
      {Ease::InOutCubic, 0.0f, 0.0f}, {Ease::InOutCubic, 0.5f, 0.5f},     {Ease::InOutCubic, 1.0f, 1.0f},
      {Ease::InExpo, 0.0f, 0.0f},     {Ease::InExpo, 0.5f, 0.03125f},     {Ease::InExpo, 1.0f, 1.0f},
      {Ease::OutExpo, 0.0f, 0.0f},    {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::OutExpo, 1.0f, 1.0f},
      {Ease::InOutExpo, 0.0f, 0.0f},  {Ease::InOutExpo, 0.5f, 0.5f},      {Ease::InOutExpo, 1.0f, 1.0f},
      {Ease::InBack, 0.0f, 0.0f},     {Ease::InBack, 0.5f, -0.0876975f},  {Ease::InBack, 1.0f, 1.0f},
      {Ease::OutBack, 0.0f, 0.0f},    {Ease::OutBack, 0.5f, 1.0876975f},  {Ease::OutBack, 1.0f, 1.0f},
      {Ease::InOutBack, 0.0f, 0.0f},  {Ease::InOutBack, 0.5f, 0.5f},      {Ease::InOutBack, 1.0f, 1.0f},
      // The in-out curves meet in the middle whatever their halves do: a quarter of the way
      // shows the first half, three quarters the mirrored second.
      {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},  {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::InOutExpo, 0.25f, 0.015625f}, {Ease::InOutExpo, 0.75f, 0.984375f},
      {Ease::InOutBack, 0.25f, -0.0996818f}, {Ease::InOutBack, 0.75f, 1.0996818f},
  };
  for (const EaseCase& c : cases) {
    EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-6f) << engine::EaseName(c.ease) << " at " << c.t;
  }
}

TEST(EaseTest, ExpoCurvesHitTheirEndsExactly) {
  // The bare formula 2^(10t - 10) gives about 0.00098 at t = 0, not 0, so the ends must come out
  // exact by other means.
  EXPECT_EQ(engine::Evaluate(Ease::InExpo, 0.0f), 0.0f);
  EXPECT_EQ(engine::Evaluate(Ease::OutExpo, 1.0f), 1.0f);
  EXPECT_EQ(engine::Evaluate(Ease::InOutExpo, 0.0f), 0.0f);
  EXPECT_EQ(engine::Evaluate(Ease::InOutExpo, 1.0f), 1.0f);
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRefused) {
  for (Ease ease : engine::kAllEases) {
    Ease parsed = Ease::Linear;
    ASSERT_TRUE(engine::ParseEase(engine::EaseName(ease), parsed)) << engine::EaseName(ease);
    EXPECT_EQ(parsed, ease);
  }
  EXPECT_STREQ(engine::EaseName(Ease::InBack), "InBack");
  Ease untouched = Ease::OutQuad;
  // Names must match in full: wrong case, a trailing space, an empty name and an unknown one are
  // all refused.
  for (const char* name : {"inBack", "InBack ", "", "Bounce"}) {
    EXPECT_FALSE(engine::ParseEase(name, untouched)) << '"' << name << '"';
  }
  // A refused name leaves the caller's value as it was, so a default set beforehand survives.
  EXPECT_EQ(untouched, Ease::OutQuad);
}

}  // namespace
