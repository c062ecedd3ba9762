#pragma once
#include <iosfwd>

#include "app/Options.h"

namespace app {

// Exit code of a simulation in which a game did not finish (its process failed).
inline constexpr int kExitGameFailed = 4;
// Exit code of a simulation stopped by SIGTERM or SIGINT: its report holds the games done.
inline constexpr int kExitStopped = 6;

// --simulate: plays --runs games of --seconds each with every tuning (--tuning, or the
// scene's, and --compare, or the points of --sweep), each game in a process of its own, at
// most --jobs at once, with a progress line on `err`. Writes a table and an event log per
// game and run.json to --out, and unless it plays one --shard of several, the summary,
// plots and index.html; names each stalled game on `err` and prints the summary to `out`.
// With --merge, makes that report from the folders of the shards instead. Returns 0,
// kExitBadInput for a player, tuning, sweep, shard or --out that cannot be used (with a
// message naming it), kExitGameFailed or kExitStopped.
int RunSimulation(const Options& options, std::ostream& out, std::ostream& err);

// --merge: the report of a run from the folders of its shards, with their tables copied.
int MergeShards(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
