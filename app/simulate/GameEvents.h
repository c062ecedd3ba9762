#pragma once
#include <vector>

#include "app/simulate/EventLog.h"

namespace app {

// A payment as it landed on the balance, in game seconds.
struct Credit {
  double seconds = 0.0;
  double amount = 0.0;
};

// The income around a purchase is taken over this many seconds before it and after it.
inline constexpr double kPaybackWindow = 120.0;
// A game that earns nothing for this long has stalled.
inline constexpr double kStallSeconds = 600.0;

// Gives each purchase of the log its payback: its cost over the rise of the income a
// second, that of the kPaybackWindow seconds after it less that of the window before it (or
// of the time before it, when the game is younger). None when the income did not rise, or
// when the game ended before the window after it did.
void AddPaybacks(EventLog& log, const std::vector<Credit>& credits, double endSeconds);

// Adds a stall for every stretch of at least kStallSeconds without a payment, from the
// game's start, between payments, or up to the game's end at `endSeconds`.
void AddStalls(EventLog& log, const std::vector<Credit>& credits, double endSeconds);

// The log in order of time; events of one moment keep their order.
void SortByTime(EventLog& log);

}  // namespace app
