#pragma once
#include <iosfwd>

#include "app/Options.h"

namespace app {

// Exit code of a window run whose window or drawing cannot be set up.
inline constexpr int kExitNoWindow = 3;

// The window's module, beside the executable, and its entry (boilerworks_run_window below).
inline constexpr const char* kWindowModule = "boilerworks-window.so";
inline constexpr const char* kWindowEntry = "boilerworks_run_window";

// Plays the game in a window on the player's save directory (or --save-dir) until the
// window is closed, or for --frames N frames or --seconds S seconds. Each frame steps
// the engine by the measured frame time, at most 0.1 s. The --stats line goes to `out`,
// messages to `err`.
int RunWindow(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app

// RunWindow as the window module (boilerworks-window.so beside the executable) exports it,
// looked up by this name when a run opens the window, so that a headless run loads none of
// the window's libraries (GLFW, GL, OpenAL and the X and sound libraries under them).
extern "C" int boilerworks_run_window(const app::Options& options, std::ostream& out, std::ostream& err);
