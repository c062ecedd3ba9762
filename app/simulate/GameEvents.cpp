/*
 * Derives paybacks and stalls from the list of payments once a game is over. AddStalls appends its
 * events at the end of the log, so SortByTime has to come after it.
 */
#include "app/simulate/GameEvents.h"

#include <algorithm>

namespace app {
namespace {

// The money that landed in [from, to).
double Earned(const std::vector<Credit>& credits, double from, double to) {
  double sum = 0.0;
  for (const Credit& credit : credits) {
    if (credit.seconds >= from && credit.seconds < to) sum += credit.amount;
  }
  return sum;
}

}  // namespace

void AddPaybacks(EventLog& log, const std::vector<Credit>& credits, double endSeconds) {
  for (GameEvent& event : log) {
    if (event.event != "purchase") continue;
    event.payback.reset();
    const double t = event.seconds;
    if (t + kPaybackWindow > endSeconds) continue;
    // A purchase at 30 s is measured against those 30 s only; one at 0 has a rate of 0 before it.
    const double before = std::min(kPaybackWindow, t);
    const double rateBefore = before > 0.0 ? Earned(credits, t - before, t) / before : 0.0;
    // What lands in the purchase's own frame comes after it.
    const double rateAfter = Earned(credits, t, t + kPaybackWindow) / kPaybackWindow;
    // A cost of 300 that lifts the income from 2 to 4 a second is paid back in 150 s.
    if (rateAfter > rateBefore) event.payback = event.amount / (rateAfter - rateBefore);
  }
}

void AddStalls(EventLog& log, const std::vector<Credit>& credits, double endSeconds) {
  double last = 0.0;
  // Needs the credits in order of time. Payments at 100 s and 800 s give a stall dated 100 with an
  // amount of 700.
  auto gap = [&](double until) {
    if (until - last >= kStallSeconds) log.push_back({last, "stall", "", until - last, std::nullopt});
  };
  for (const Credit& credit : credits) {
    gap(credit.seconds);
    last = credit.seconds;
  }
  gap(endSeconds);
}

void SortByTime(EventLog& log) {
  std::stable_sort(log.begin(), log.end(), [](const GameEvent& a, const GameEvent& b) { return a.seconds < b.seconds; });
}

}  // namespace app
