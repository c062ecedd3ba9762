#include "game/core/Utils.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using VornUtils::Utils;

struct RoundingCase {
  float value;
  int decimals;
  float expected;
};

TEST(UtilsTest, RoundsToDecimalsWithTiesToEven) {
  const RoundingCase cases[] = {
      {2.25f, 1, 2.2f},     // exact tie, down to the even digit
      {2.75f, 1, 2.8f},     // exact tie, up to the even digit
      {0.125f, 2, 0.12f},   // exact tie at two decimals
      {-2.25f, 1, -2.2f},   // ties to even on the negative side too
      {7.0f, 0, 7.0f},
      {0.5f, 0, 0.0f},
      {1.5f, 0, 2.0f},
      {2.5f, 0, 2.0f},
      {0.35f, 1, 0.3f},     // the float is 0.3499999940..., no tie
      {0.15f, 1, 0.2f},     // the float is 0.1500000059..., no tie
      {1.005f, 2, 1.0f},    // the float is 1.0049999952...
      {3.14159f, 3, 3.142f},
      {123.456f, -2, 123.0f},  // counts below 0 round to whole numbers
      {0.1f, 40, 0.1f},        // counts above 15 keep 15 decimals
  };
  for (const RoundingCase& c : cases) {
    EXPECT_EQ(Utils::GetRoundedFloatWithDecimalCount(c.value, c.decimals), c.expected)
        << c.value << " to " << c.decimals << " decimals";
  }
}

struct PercentageCase {
  float value, min, max;
  bool negativeBounds;
  float expected;
};

TEST(UtilsTest, PercentageValueIsPositionInRangeUnclamped) {
  const PercentageCase cases[] = {
      {2.5f, 0.0f, 10.0f, false, 0.25f},
      {2.5f, 0.0f, 10.0f, true, 0.75f},
      {12.0f, 0.0f, 10.0f, false, 1.2f},
      {-5.0f, 0.0f, 10.0f, false, -0.5f},
      {15.0f, 10.0f, 20.0f, false, 0.5f},
      {12.0f, 10.0f, 20.0f, true, 0.8f},
  };
  for (const PercentageCase& c : cases) {
    EXPECT_FLOAT_EQ(Utils::GetPercentageValue(c.value, c.min, c.max, c.negativeBounds), c.expected)
        << c.value << " in " << c.min << ".." << c.max << (c.negativeBounds ? " negative bounds" : "");
  }
}

TEST(UtilsTest, PercentageValueOfEmptyRangeIsNotFinite) {
  EXPECT_FALSE(std::isfinite(Utils::GetPercentageValue(3.0f, 5.0f, 5.0f, false)));
}

TEST(UtilsTest, ArrangedAngleFoldsOnlyAbove180) {
  const float cases[][2] = {
      {190.0f, -170.0f}, {180.0f, 180.0f}, {-200.0f, -200.0f}, {359.0f, -1.0f}, {45.0f, 45.0f}, {540.0f, 180.0f},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(Utils::GetArrangedAngle(c[0]), c[1]) << c[0];
}

struct SegmentCase {
  const char* name;
  engine::Vector3 p0, p1, q0, q1;
  bool crosses;
  float r, s;
};

TEST(UtilsTest, SegmentIntersectionInHorizontalPlane) {
  const SegmentCase cases[] = {
      {"diagonals cross in the middle", {0, 0, 0}, {2, 0, 2}, {0, 0, 2}, {2, 0, 0}, true, 0.5f, 0.5f},
      {"heights are ignored", {0, 5, 0}, {2, -3, 2}, {0, 1, 2}, {2, 9, 0}, true, 0.5f, 0.5f},
      {"crossing off centre", {0, 0, 0}, {4, 0, 0}, {1, 0, -1}, {1, 0, 3}, true, 0.25f, 0.25f},
      {"parallel", {0, 0, 0}, {2, 0, 0}, {0, 0, 1}, {2, 0, 1}, false, -1.0f, -1.0f},
      {"starts on the other's line", {1, 0, 1}, {3, 0, 0}, {0, 0, 0}, {2, 0, 2}, false, -1.0f, -1.0f},
      {"collinear", {0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {3, 0, 3}, false, -1.0f, -1.0f},
      // The lines cross, but beyond the end of the first segment: r and s still tell where.
      {"lines cross past the first end", {0, 0, 0}, {1, 0, 0}, {2, 0, -1}, {2, 0, 1}, false, 2.0f, 0.5f},
      {"lines cross before the second start", {0, 0, 0}, {2, 0, 0}, {1, 0, 1}, {1, 0, 3}, false, 0.5f, -0.5f},
  };
  const Utils utils;
  for (const SegmentCase& c : cases) {
    float r = 99.0f;
    float s = 99.0f;
    EXPECT_EQ(utils.CheckSegmentIntersection(c.p0, c.p1, c.q0, c.q1, r, s), c.crosses) << c.name;
    EXPECT_FLOAT_EQ(r, c.r) << c.name;
    EXPECT_FLOAT_EQ(s, c.s) << c.name;
  }
}

TEST(UtilsTest, SegmentEndsTouchingCountAsCrossing) {
  // r and s of exactly 0 or 1 are inside the closed range.
  const Utils utils;
  float r = 0.0f;
  float s = 0.0f;
  EXPECT_TRUE(utils.CheckSegmentIntersection({0, 0, 0}, {2, 0, 0}, {2, 0, -1}, {2, 0, 1}, r, s));
  EXPECT_FLOAT_EQ(r, 1.0f);
  EXPECT_FLOAT_EQ(s, 0.5f);
  EXPECT_TRUE(utils.CheckSegmentIntersection({0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 0, 2}, r, s));
  EXPECT_FLOAT_EQ(r, 0.5f);
  EXPECT_FLOAT_EQ(s, 0.0f);
}

}  // namespace
