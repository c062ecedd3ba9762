/*
 * Reduces the minute tables and event logs of many games to figures over all of them.
 * SpreadByMinute and SummariseMilestones gather the numbers of the games that have one and pass
 * them to SpreadOf, while FindStall looks at a single game. A game that ended early or missed a
 * milestone is left out, not counted as zero, so the results carry the number of games behind
 * them.
 */
#include "app/simulate/Aggregate.h"

#include <algorithm>
#include <cmath>

namespace app {

double Quantile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  // For 10, 20, 30, 40 and p = 0.9, `at` is 2.7, so the result is 30 + 0.7 * 10 = 37. At p = 1
  // `below` is already the last index, and the min keeps `above` inside the values.
  const double at = p * static_cast<double>(values.size() - 1);
  const auto below = static_cast<std::size_t>(std::floor(at));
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
        if (row < game.size()) values.push_back(game[row][c]);
      }
      spread.columns[c] = SpreadOf(values);
      // Whether a game counts depends on the row alone, so each column stores the same number
      // here.
      spread.games = static_cast<int>(values.size());
    }
  }
  return minutes;
}

// MilestoneSeconds matches these texts against the log, so a changed name no longer finds events
// logged under the old one.
const char* MilestoneName(MilestoneKind kind) {
  switch (kind) {
    case MilestoneKind::FirstMerge: return "first merge";
    case MilestoneKind::FirstLevel3Welder: return "first level-3 welder";
    case MilestoneKind::ElevenRoutes: return "eleven routes";
    case MilestoneKind::IncomeAtMax: return "Income at MAX";
  }
  return "";
}

std::optional<double> MilestoneSeconds(const EventLog& events, MilestoneKind kind) {
  for (const GameEvent& event : events) {
    if (event.event == "milestone" && event.what == MilestoneName(kind)) return event.seconds;
  }
  return std::nullopt;
}

std::vector<MilestoneSummary> SummariseMilestones(const std::vector<EventLog>& games) {
  std::vector<MilestoneSummary> summaries;
  for (MilestoneKind kind : kAllMilestones) {
    std::vector<double> seconds;
    for (const EventLog& game : games) {
      if (const auto at = MilestoneSeconds(game, kind)) seconds.push_back(*at);
    }
    summaries.push_back({kind, static_cast<int>(seconds.size()), static_cast<int>(games.size()), SpreadOf(seconds),
                         MedianEstimate(seconds)});
  }
  return summaries;
}

std::optional<Stall> FindStall(const GameTable& game) {
  std::size_t run = 0;
  // Goes one row past the end, so that a run lasting to the final minute is checked too. With 25
  // rows and no income from row 15 on, row 25 finds a run of 10 that began at row 15.
  for (std::size_t row = 0; row <= game.size(); ++row) {
    if (row < game.size() && game[row][column::kIncome] <= 0.0) {
      ++run;
      continue;
    }
    if (run >= static_cast<std::size_t>(kStallMinutes)) {
      return Stall{static_cast<int>(game[row - run][column::kMinute]), static_cast<int>(run)};
    }
    run = 0;
  }
  return std::nullopt;
}

}  // namespace app
