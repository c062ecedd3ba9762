/*
 * Reduces the minute-by-minute tables of many games to spreads, milestone times and stalls.
 * Quantile is the base: SpreadOf takes three quantiles with it, and the per-minute and milestone
 * summaries pass it the values of those games that have one. MilestoneMinute and FindStall scan a
 * single game from its first row and stop at the first hit.
 */
#include "app/simulate/Aggregate.h"

#include <algorithm>
#include <cmath>

namespace app {

// Interpolates between the two nearest sorted values; p must lie in 0 to 1. For {10, 20, 40, 80}
// and p = 0.5, `at` is 1.5 and the result 20 + 0.5 * 20 = 30. Empty input gives 0.
double Quantile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const double at = p * static_cast<double>(values.size() - 1);
  const auto below = static_cast<std::size_t>(std::floor(at));
  // At p = 1 `below` is already the last index, and the clamp keeps `above` inside the vector.
  const std::size_t above = std::min(below + 1, values.size() - 1);
  return values[below] + (at - static_cast<double>(below)) * (values[above] - values[below]);
}

Spread SpreadOf(const std::vector<double>& values) {
  return {Quantile(values, 0.1), Quantile(values, 0.5), Quantile(values, 0.9)};
}

std::vector<MinuteSpread> SpreadByMinute(const std::vector<GameTable>& games) {
  std::size_t longest = 0;
  for (const GameTable& game : games) longest = std::max(longest, game.size());
  std::vector<MinuteSpread> minutes(longest);
  std::vector<double> values;
  for (std::size_t row = 0; row < longest; ++row) {
    MinuteSpread& spread = minutes[row];
    spread.minute = static_cast<int>(row) + 1;
    for (std::size_t c = 0; c < column::kCount; ++c) {
      values.clear();
      for (const GameTable& game : games) {
        // Games that ended earlier drop out instead of counting as 0: with lengths 3 and 5 there
        // are five rows, the last two drawn from one game.
        if (row < game.size()) values.push_back(game[row][c]);
      }
      spread.columns[c] = SpreadOf(values);
      spread.games = static_cast<int>(values.size());
    }
  }
  return minutes;
}

const char* MilestoneName(MilestoneKind kind) {
  switch (kind) {
    case MilestoneKind::FirstMerge: return "first merge";
    case MilestoneKind::FirstLevel3Welder: return "first level-3 welder";
    case MilestoneKind::ElevenRoutes: return "eleven routes";
    case MilestoneKind::IncomeAtMax: return "Income at MAX";
  }
  return "";
}

namespace {

bool Holds(const MinuteRow& row, MilestoneKind kind, int incomeMaxLevel) {
  switch (kind) {
    case MilestoneKind::FirstMerge: return row[column::Upgrade(UpgradeTypes::Merge)] >= 1;
    case MilestoneKind::FirstLevel3Welder: {
      double welders = 0;
      // Higher levels count too, so a game whose level-3 welders have already merged still passes.
      for (int level = 3; level <= static_cast<int>(column::kWelderLevels); ++level) welders += row[column::Welders(level)];
      return welders > 0;
    }
    case MilestoneKind::ElevenRoutes: return row[column::kRoutes] >= 11;
    // Without the first test a maximum of 0 would hold from the first row, as 0 >= 0.
    case MilestoneKind::IncomeAtMax: return incomeMaxLevel > 0 && row[column::Upgrade(UpgradeTypes::Income)] >= incomeMaxLevel;
  }
  return false;
}

}  // namespace

std::optional<int> MilestoneMinute(const GameTable& game, MilestoneKind kind, int incomeMaxLevel) {
  for (const MinuteRow& row : game) {
    if (Holds(row, kind, incomeMaxLevel)) return static_cast<int>(row[column::kMinute]);
  }
  return std::nullopt;
}

std::vector<MilestoneSummary> SummariseMilestones(const std::vector<GameTable>& games, int incomeMaxLevel) {
  std::vector<MilestoneSummary> summaries;
  for (MilestoneKind kind : kAllMilestones) {
    std::vector<double> minutes;
    for (const GameTable& game : games) {
      if (const auto minute = MilestoneMinute(game, kind, incomeMaxLevel)) minutes.push_back(*minute);
    }
    // The spread covers only the games that got there, say 4 of 10. When none did it is all zeros,
    // so the count has to be read first.
    summaries.push_back({kind, static_cast<int>(minutes.size()), static_cast<int>(games.size()), SpreadOf(minutes)});
  }
  return summaries;
}

std::optional<Stall> FindStall(const GameTable& game) {
  std::size_t run = 0;
  // Goes one step past the last row so that a stall lasting to the end of the game is closed by
  // the same check.
  for (std::size_t row = 0; row <= game.size(); ++row) {
    if (row < game.size() && game[row][column::kIncome] <= 0.0) {
      ++run;
      continue;
    }
    if (run >= static_cast<std::size_t>(kStallMinutes)) {
      // `row` is just past the run, so row - run is its first row: a run of 3 that ends before row
      // 4 began at row 1. The first run that is long enough wins, even if a later one is longer.
      return Stall{static_cast<int>(game[row - run][column::kMinute]), static_cast<int>(run)};
    }
    run = 0;
  }
  return std::nullopt;
}

}  // namespace app
