#pragma once
#include <string>
#include <vector>

#include "app/simulate/Report.h"

namespace app {

struct Plot {
  std::string file;
  std::string svg;
};

// The report's plots: balance, earned (both on a log scale when they span decades), income,
// income by source, routes, the welders of each level stacked (a panel per tuning); for two
// tunings the difference of the second from the first with its interval; for a sweep, the
// money earned at each value of each member.
std::vector<Plot> Plots(const RunDescription& run, const std::vector<TuningResult>& results);

}  // namespace app
