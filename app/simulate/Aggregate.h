#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/simulate/Bootstrap.h"
#include "app/simulate/EventLog.h"
#include "app/simulate/GameTable.h"

namespace app {

// The 10th percentile, the median and the 90th percentile of some numbers.
struct Spread {
  double p10 = 0.0;
  double median = 0.0;
  double p90 = 0.0;
};

// The p-th quantile (p from 0 to 1) of the values, between the two nearest of them in order
// (linear, so that 16 games give a smooth band); 0 for no values.
double Quantile(std::vector<double> values, double p);
Spread SpreadOf(const std::vector<double>& values);

// Every column's spread over the games at one game minute.
struct MinuteSpread {
  int minute = 0;
  int games = 0;  // the games that lasted to this minute
  std::array<Spread, column::kCount> columns{};
};

// One entry per minute that any game reached, in order.
std::vector<MinuteSpread> SpreadByMinute(const std::vector<GameTable>& games);

// The moments a designer watches for, each at the end of the first frame at which it holds
// (a milestone event of the game's log).
enum class MilestoneKind { FirstMerge, FirstLevel3Welder, ElevenRoutes, IncomeAtMax };
inline constexpr std::array<MilestoneKind, 4> kAllMilestones{MilestoneKind::FirstMerge, MilestoneKind::FirstLevel3Welder,
                                                           MilestoneKind::ElevenRoutes, MilestoneKind::IncomeAtMax};
const char* MilestoneName(MilestoneKind kind);

// The game second of the milestone in the game's log; none when the game did not reach it.
std::optional<double> MilestoneSeconds(const EventLog& events, MilestoneKind kind);

struct MilestoneSummary {
  MilestoneKind kind = MilestoneKind::FirstMerge;
  int reached = 0;  // of `games`
  int games = 0;
  Spread seconds;   // over the games that reached it
  Estimate median;  // the median second with its bootstrap interval
};

std::vector<MilestoneSummary> SummariseMilestones(const std::vector<EventLog>& games);

// A game that earned nothing for at least kStallMinutes minutes in a row: the first such
// minute and how many followed it, up to the first that earned again or the game's end.
inline constexpr int kStallMinutes = 10;
struct Stall {
  int firstMinute = 0;
  int minutes = 0;
};

std::optional<Stall> FindStall(const GameTable& game);

}  // namespace app
