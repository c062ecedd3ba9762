#pragma once
#include <iosfwd>

#include "app/Options.h"

namespace app {

// Exit code of a simulation in which a game did not finish (its process failed).
inline constexpr int kExitGameFailed = 4;

// --simulate: plays --runs games of --seconds each with every tuning folder (--tuning, or
// the scene's, and --compare), each game in a process of its own, as many at once as there
// are cores, with a progress line on `err`. Writes a table per game and the summary,
// plots and index.html to --out, names each stalled game on `err` and prints the summary
// to `out`. Returns 0, kExitBadInput for a tuning folder that cannot be used or an --out
// that cannot be written (with a message naming it), or kExitGameFailed.
int RunSimulation(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
