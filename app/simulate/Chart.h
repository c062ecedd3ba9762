#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "app/simulate/Aggregate.h"

namespace app {

// One tuning's curve: the band from its 10th to its 90th percentile and its median line,
// at each game minute.
struct Curve {
  std::string label;
  std::string colour;
  std::vector<double> minutes;
  std::vector<Spread> values;
};

// One set of axes with its title and the curves drawn on it.
struct Panel {
  std::string title;
  std::vector<Curve> curves;
  bool counts = false;  // whole things (welders, routes): no ticks between whole numbers
};

// An SVG document: the title and a legend of the first panel's curves on top, then the
// panels in rows of `columns`, each with its own scale from 0 to above its highest value
// and the game minutes along the bottom.
std::string BandChart(std::string_view title, const std::vector<Panel>& panels, int columns);

// A round step of about a fifth of the range for the ticks of an axis: 1, 2 or 5 times a
// power of ten.
double TickStep(double range);

// A tick's label: "850", "0.25", "1.5k", "12k", "2.4M".
std::string ShortNumber(double value);

}  // namespace app
