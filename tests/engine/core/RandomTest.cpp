/*
 * Checks that integer ranges leave out their upper bound, that float draws stay within both
 * bounds, and that generators with equal seeds give the same integers draw by draw.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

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
  EXPECT_EQ(a.Range(5, 5), 5);
  for (int i = 0; i < 2000; ++i) {
    const float f = a.Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_EQ(a.Range(2.0f, 2.0f), 2.0f);
}
