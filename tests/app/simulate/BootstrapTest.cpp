// The bootstrap intervals of the reports: a planted difference is found inside its
// interval, and an interval excludes 0 only when the games really differ.
#include <gtest/gtest.h>

#include "app/simulate/Bootstrap.h"

namespace {

// Sixteen games' figures that vary from seed to seed as games do, and a fixed jitter.
std::vector<double> Games(double offset, double jitter) {
  std::vector<double> values;
  for (int seed = 0; seed < 16; ++seed) {
    const double game = 1000.0 + 40.0 * ((seed * 7) % 16);
    const double noise = jitter * (((seed * 5) % 7) - 3);
    values.push_back(game + offset + noise);
  }
  return values;
}

TEST(BootstrapTest, APlantedDifferenceLiesInItsIntervalWhichExcludesZero) {
  for (double planted : {25.0, 100.0, -60.0}) {
    const app::Difference d = app::PairedDifference(Games(0.0, 0.0), Games(planted, 4.0));
    EXPECT_LE(d.estimate.interval.low, planted) << planted;
    EXPECT_GE(d.estimate.interval.high, planted) << planted;
    EXPECT_TRUE(d.shown) << planted;
  }
}

TEST(BootstrapTest, NoDifferenceOrOneSmallerThanTheNoiseIsNotShown) {
  for (double planted : {0.0, 2.0}) {
    const app::Difference d = app::PairedDifference(Games(0.0, 0.0), Games(planted, 20.0));
    EXPECT_LE(d.estimate.interval.low, 0.0) << planted;
    EXPECT_GE(d.estimate.interval.high, 0.0) << planted;
    EXPECT_FALSE(d.shown) << planted;
  }
  // Pairing takes the seeds' own spread away: unpaired, 100 would vanish in it.
  EXPECT_TRUE(app::PairedDifference(Games(0.0, 0.0), Games(100.0, 0.0)).shown);
  // Too few games to say anything.
  EXPECT_FALSE(app::PairedDifference({1.0}, {500.0}).shown);
  EXPECT_FALSE(app::PairedDifference({}, {}).shown);
}

TEST(BootstrapTest, AMediansIntervalHoldsItAndTheSameGamesGiveTheSameInterval) {
  const std::vector<double> games = Games(0.0, 10.0);
  const app::Estimate a = app::MedianEstimate(games);
  const app::Estimate b = app::MedianEstimate(games);
  EXPECT_LE(a.interval.low, a.value);
  EXPECT_GE(a.interval.high, a.value);
  EXPECT_LT(a.interval.low, a.interval.high);
  EXPECT_EQ(a.interval.low, b.interval.low);
  EXPECT_EQ(a.interval.high, b.interval.high);
  const app::Estimate one = app::MedianEstimate({42.0});
  EXPECT_EQ(one.interval.low, 42.0);
  EXPECT_EQ(one.interval.high, 42.0);
}

}  // namespace
