#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/simulate/Aggregate.h"
#include "app/simulate/EventLog.h"
#include "app/simulate/GameTable.h"

namespace app {

// What was played: the same for every tuning of the run.
struct RunDescription {
  int runs = 0;
  double seconds = 0.0;
  std::string policy;
  std::uint32_t firstSeed = 1;
  int gamesDone = 0;     // of every tuning together
  int gamesPlanned = 0;
  std::vector<std::string> sweep;  // the members of a sweep, in order
};

// The games of one tuning and what the report shows of them.
struct TuningResult {
  std::string label;      // the folder's name, in the legends and tables
  std::string directory;  // the tuning folder
  int incomeMaxLevel = 0; // the Income button's MaxUpgradeCount (0: no limit)
  // For a point of a sweep: each member's value, in the order of the sweep.
  std::vector<std::pair<std::string, std::string>> sweep;
  std::vector<std::uint32_t> seeds;
  std::vector<GameTable> games;   // in the order of the seeds
  std::vector<EventLog> events;   // the same

  std::vector<MinuteSpread> minutes;
  std::vector<MilestoneSummary> milestones;
  std::vector<std::pair<std::uint32_t, Stall>> stalls;  // by seed
};

// Fills the minutes, milestones and stalls from the games.
void Summarise(TuningResult& result);

// "seed 5 (scene) earned nothing from minute 12 to minute 21"
std::string StallText(const TuningResult& result, std::uint32_t seed, const Stall& stall);

// The Markdown summary: what was played, the milestones, the comparison of two tunings or
// the sensitivity of a sweep, the payback of the upgrades, the money by source and by
// upgrade, the stalls and the median curves.
std::string SummaryMarkdown(const RunDescription& run, const std::vector<TuningResult>& results);

// Writes summary.csv, summary.md, the plots (SVG) and index.html into the folder `out`.
// False, with `error` naming the file, when one cannot be written.
bool WriteReport(const std::string& out, const RunDescription& run, const std::vector<TuningResult>& results,
                 std::string& error);

}  // namespace app
