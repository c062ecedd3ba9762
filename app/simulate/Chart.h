#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "app/simulate/Aggregate.h"

namespace app {

// One tuning's curve: the band from its 10th to its 90th percentile (or an interval) and
// its median line, at each game minute.
struct Curve {
  std::string label;
  std::string colour;
  std::vector<double> minutes;
  std::vector<Spread> values;
};

// One set of axes with its title, the name of its values (with their unit) and the curves
// drawn on it.
struct Panel {
  std::string title;
  std::string valueName;  // "money", "welders", "share of full speed"
  std::vector<Curve> curves;
  bool counts = false;  // whole things (welders, routes): no ticks between whole numbers
  // A log scale when the values span more than two decades (money over an hour).
  bool logWhenWide = false;
  // The curves' medians stacked, each on those before it, as filled layers: the bands are
  // not drawn.
  bool stacked = false;
};

// An SVG document: the title and a legend of the first panel's curves on top, then the
// panels in rows of `columns`, each with its own scale (from 0, or from its lowest value
// when that is below 0) and the game minutes along the bottom. `bandText` explains the
// bands in the legend.
std::string BandChart(std::string_view title, const std::vector<Panel>& panels, int columns,
                      std::string_view bandText = "line: median; band: 10th to 90th percentile");

// Whether a panel's values span enough decades for a log scale.
bool WantsLogScale(const Panel& panel);

// A round step of about a fifth of the range for the ticks of an axis: 1, 2 or 5 times a
// power of ten.
double TickStep(double range);

// A tick's label: "850", "0.25", "1.5k", "12k", "2.4M".
std::string ShortNumber(double value);

// The colour of the i-th curve: eight that colour-blind readers tell apart, then again.
const char* CurveColour(std::size_t i);

}  // namespace app
