#pragma once
#include <iosfwd>

#include "app/Options.h"

namespace app {

// Exit code of a window run whose window or drawing cannot be set up.
inline constexpr int kExitNoWindow = 3;

// Plays the game in a window on the player's save directory (or --save-dir) until the
// window is closed, or for --frames N frames or --seconds S seconds. Each frame steps
// the engine by the measured frame time, at most 0.1 s. The --stats line goes to `out`,
// messages to `err`.
int RunWindow(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
