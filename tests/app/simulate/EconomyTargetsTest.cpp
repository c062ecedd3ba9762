// The scene's economy keeps the promises its tuning was chosen for (docs/TUNING.md), checked on
// a few short games of the simulator's players, so that a change of tuning that breaks one
// fails here: the first purchase in the first minute with or without taps, merging that pays
// at least what never merging does, selling at once that pays clearly less than playing, and
// something new every few minutes with an income that keeps growing.
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/CsvTable.h"
#include "tests/support/DriverFixture.h"

namespace {

using csvtable::Csv;
using csvtable::Number;

constexpr int kMinutes = 10;
constexpr std::array<int, 2> kSeeds{1, 2};

class EconomyTargetsTest : public DriverTest {
 protected:
  // The games of one player, seeds 1 and 2, ten minutes each, on the scene's own tuning.
  std::vector<Csv> Play(const std::string& player) {
    const std::string out = Path("out-" + std::to_string(runs_++));
    const RunResult r = Run("--simulate --runs 2 --seconds " + std::to_string(kMinutes * 60) + " --policy " + player +
                            " --out " + out);
    EXPECT_EQ(r.code, 0) << player << ": " << r.err;
    std::vector<Csv> games;
    for (int seed : kSeeds) games.push_back(csvtable::ReadCsv(fs::path(out) / "games" / ("seed-" + std::to_string(seed) + ".csv")));
    return games;
  }
  static double Earned(const Csv& game) { return game.rows.empty() ? 0.0 : Number(game.rows.back(), "earned"); }
  static double Bought(const std::map<std::string, std::string>& row) {
    double levels = 0.0;
    for (const char* type : {"AddWelder", "Merge", "AddRoute", "Income"}) levels += Number(row, type);
    return levels;
  }

 private:
  int runs_ = 0;
};

TEST_F(EconomyTargetsTest, TheScenesEconomyRewardsPlayingAndMerging) {
  const auto greedy = Play("greedy");
  const auto neverMerge = Play("never-merge");
  const auto quickSell = Play("quick-sell");
  const auto idle = Play("idle --sell-at 0.5");
  for (std::size_t g = 0; g < kSeeds.size(); ++g) {
    SCOPED_TRACE("seed " + std::to_string(kSeeds[g]));
    ASSERT_EQ(greedy[g].rows.size(), static_cast<std::size_t>(kMinutes));
    ASSERT_EQ(idle[g].rows.size(), static_cast<std::size_t>(kMinutes));
    EXPECT_GT(Bought(greedy[g].rows.front()), 0) << "no purchase in the first minute of a player who taps";
    EXPECT_GT(Bought(idle[g].rows.front()), 0) << "no purchase in the first minute of a player who never taps";
    EXPECT_GE(Earned(greedy[g]), Earned(neverMerge[g])) << "merging pays less than never merging";
    EXPECT_LT(Earned(quickSell[g]), 0.6 * Earned(greedy[g])) << "selling the moment Sell lights pays as well as playing";

    // Something new (a purchase) at least every three minutes, and each five minutes earn more
    // than the five before.
    int quiet = 0;
    for (std::size_t m = 1; m < greedy[g].rows.size(); ++m) {
      quiet = Bought(greedy[g].rows[m]) > Bought(greedy[g].rows[m - 1]) ? 0 : quiet + 1;
      EXPECT_LT(quiet, 3) << "nothing new for three minutes up to minute " << m + 1;
    }
    const double firstFive = Number(greedy[g].rows[4], "earned");
    EXPECT_GT(Earned(greedy[g]) - firstFive, firstFive) << "the income of minutes 6 to 10 fell";
  }
}

}  // namespace
