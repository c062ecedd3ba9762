/*
 * Turns panels of curves into one SVG text. BandChart measures the legend, sizes the document from
 * it, then gives each panel a cell of the grid. ExtentOf settles a panel's scale from the values
 * that ForEachValue reports, and PanelDrawing maps minutes and values to positions through that
 * extent. Axes come first in a panel, then either the stacked layers or the bands and the medians
 * over them.
 */
#include "app/simulate/Chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>

#include "app/simulate/Svg.h"

namespace app {
namespace {

constexpr double kTitleHeight = 34.0;
constexpr double kLegendLine = 22.0;
constexpr double kLeft = 84.0;        // the value labels and the value axis' name
constexpr double kRight = 20.0;
constexpr double kTop = 34.0;         // the panel's title
constexpr double kBottom = 52.0;      // the minute labels and the axis name
constexpr double kBandOpacity = 0.22;
constexpr double kLayerOpacity = 0.75;
constexpr double kTickText = 13.0;    // the smallest text: readable at its own size
constexpr double kAxisText = 14.0;
constexpr double kLegendText = 14.0;
constexpr double kChartWidth = 820.0;
constexpr const char* kGrid = "#e4e4e4";
constexpr const char* kAxis = "#888888";
constexpr std::array<const char*, 8> kColours{"#0072B2", "#E69F00", "#009E73", "#CC79A7",
                                              "#56B4E9", "#D55E00", "#F0E442", "#000000"};

struct Size {
  double width;
  double height;
};

// One column gives a chart of 820 by 400 a panel; more share the same 820, so two columns are 410
// wide and 300 high each. `columns` must be at least 1, since BandChart divides by it too.
Size PanelSize(int columns) { return columns == 1 ? Size{kChartWidth, 400.0} : Size{kChartWidth / columns, 300.0}; }

// The axes' extent: every curve's last minute, the lowest and highest value, and the scale.
struct Extent {
  double minutes = 1.0;
  double bottom = 0.0;
  double top = 1.0;
  double valueStep = 1.0;
  bool log = false;  // then bottom and top are powers of ten
};

double RoundUp(double value, double step) { return std::ceil(value / step - 1e-9) * step; }
// The small slack absorbs rounding in the division: 0.3 / 0.1 comes to just under 3 in doubles,
// and a bare floor would drop a whole step to 0.2.
double RoundDown(double value, double step) { return std::floor(value / step + 1e-9) * step; }

// For a range of 2 TickStep gives 0.5, which a panel of counts raises to 1. Larger steps are whole
// already.
double ValueStep(const Panel& panel, double range) { return panel.counts ? std::max(1.0, TickStep(range)) : TickStep(range); }

// The values a panel shows: each curve's band and median, or the stack of the medians.
void ForEachValue(const Panel& panel, const std::function<void(double)>& take) {
  if (panel.stacked) {
    // The first curve sets the number of points, as in PanelDrawing::Stack, and a curve that ends
    // sooner adds 0. Both must sum alike, or the layers would not fit the axis.
    for (std::size_t i = 0; !panel.curves.empty() && i < panel.curves.front().values.size(); ++i) {
      double sum = 0.0;
      for (const Curve& curve : panel.curves) sum += i < curve.values.size() ? curve.values[i].median : 0.0;
      take(sum);
    }
    return;
  }
  for (const Curve& curve : panel.curves) {
    for (const Spread& spread : curve.values) {
      take(spread.p10);
      take(spread.median);
      take(spread.p90);
    }
  }
}

Extent ExtentOf(const Panel& panel) {
  Extent extent;
  // Both start at 0, so a linear axis takes in 0 even when the values all lie far above it.
  double highest = 0.0;
  double lowest = 0.0;
  for (const Curve& curve : panel.curves) {
    for (double minute : curve.minutes) extent.minutes = std::max(extent.minutes, minute);
  }
  ForEachValue(panel, [&](double v) {
    highest = std::max(highest, v);
    lowest = std::min(lowest, v);
  });
  // WantsLogScale has made sure that no value is negative and that one is above 0, so the
  // logarithms below are defined. Values from 30 to 45000 give an axis from 10 to 100000.
  if (WantsLogScale(panel)) {
    double smallest = highest;
    ForEachValue(panel, [&](double v) {
      if (v > 0.0) smallest = std::min(smallest, v);
    });
    extent.log = true;
    extent.bottom = std::pow(10.0, std::floor(std::log10(smallest)));
    extent.top = std::pow(10.0, std::ceil(std::log10(highest)));
    return extent;
  }
  // The step is chosen twice, as rounding the ends outwards can widen the range. With a highest
  // value of 7.4 the first step is 1 and the top becomes 8; a range of 8 then asks for ticks 2
  // apart.
  const double step = ValueStep(panel, highest - lowest > 0.0 ? highest - lowest : 1.0);
  extent.bottom = lowest < 0.0 ? RoundDown(lowest, step) : 0.0;
  // With nothing above 0 the top is 0 over negative values, or 1 when there are none, so the axis
  // never has zero height, by which Y would divide.
  extent.top = highest > 0.0 ? RoundUp(highest, step) : (extent.bottom < 0.0 ? 0.0 : 1.0);
  extent.valueStep = ValueStep(panel, extent.top - extent.bottom);
  return extent;
}

class PanelDrawing {
 public:
  // x and y are the corner of the panel's cell; left_ and top_ are that of the plot inside its
  // margins. The Svg is kept by reference and must outlive the drawing.
  PanelDrawing(Svg& svg, double x, double y, Size size, Extent extent)
      : svg_(svg), left_(x + kLeft), top_(y + kTop), width_(size.width - kLeft - kRight),
        height_(size.height - kTop - kBottom), extent_(extent) {}

  void Axes(const Panel& panel) {
    svg_.Text(left_, top_ - 12.0, panel.title, {.size = 15.0, .bold = true});
    if (extent_.log) {
      // Repeated multiplication gathers rounding errors; the margin on the limit keeps the topmost
      // power of ten from being lost. The linear loops below allow for the same with a fraction of
      // a step.
      for (double value = extent_.bottom; value <= extent_.top * 1.0001; value *= 10.0) ValueTick(value);
    } else {
      const double yStep = extent_.valueStep;
      for (double value = extent_.bottom; value <= extent_.top + yStep * 1e-6; value += yStep) ValueTick(value);
    }
    const double xStep = TickStep(extent_.minutes);
    for (double minute = 0.0; minute <= extent_.minutes + xStep * 1e-6; minute += xStep) {
      svg_.Line(X(minute), top_ + height_, X(minute), top_ + height_ + 4.0, kAxis);
      svg_.Text(X(minute), top_ + height_ + 19.0, ShortNumber(minute), {.size = kTickText, .anchor = "middle"});
    }
    svg_.Line(left_, top_ + height_, left_ + width_, top_ + height_, kAxis);
    svg_.Line(left_, top_, left_, top_ + height_, kAxis);
    if (extent_.bottom < 0.0 && !extent_.log) svg_.Line(left_, Y(0.0), left_ + width_, Y(0.0), "#555555", 1.5);
    svg_.Text(left_ + width_ / 2.0, top_ + height_ + 40.0, "game minute", {.size = kAxisText, .anchor = "middle"});
    const std::string name = extent_.log ? panel.valueName + " (log scale)" : panel.valueName;
    const double nameX = left_ - kLeft + 18.0;
    svg_.Text(nameX, top_ + height_ / 2.0, name, {.size = kAxisText, .anchor = "middle", .rotate = -90.0});
  }

  void Band(const Curve& curve) {
    std::vector<Svg::Point> outline;
    // Out along the 90th percentile and back along the 10th, so that the outline closes without
    // crossing itself. Each curve needs a minute for every value.
    for (std::size_t i = 0; i < curve.values.size(); ++i) outline.push_back({X(curve.minutes[i]), Y(curve.values[i].p90)});
    for (std::size_t i = curve.values.size(); i-- > 0;) outline.push_back({X(curve.minutes[i]), Y(curve.values[i].p10)});
    svg_.Polygon(outline, curve.colour, kBandOpacity);
  }

  void Median(const Curve& curve) {
    std::vector<Svg::Point> line;
    for (std::size_t i = 0; i < curve.values.size(); ++i) line.push_back({X(curve.minutes[i]), Y(curve.values[i].median)});
    svg_.Polyline(line, curve.colour, 2.0);
  }

  // The medians as layers, each from the sum of those below it to that sum and its own.
  void Stack(const std::vector<Curve>& curves) {
    if (curves.empty()) return;
    const std::size_t n = curves.front().values.size();
    std::vector<double> below(n, 0.0);
    for (const Curve& curve : curves) {
      std::vector<Svg::Point> outline;
      std::vector<double> above = below;
      // Past the end of a shorter curve `above` stays equal to `below`: its layer has no thickness
      // there, and the later ones rest on the same sum.
      for (std::size_t i = 0; i < n && i < curve.values.size(); ++i) above[i] += curve.values[i].median;
      for (std::size_t i = 0; i < n; ++i) outline.push_back({X(curves.front().minutes[i]), Y(above[i])});
      for (std::size_t i = n; i-- > 0;) outline.push_back({X(curves.front().minutes[i]), Y(below[i])});
      svg_.Polygon(outline, curve.colour, kLayerOpacity);
      below = std::move(above);
    }
  }

 private:
  void ValueTick(double value) {
    svg_.Line(left_, Y(value), left_ + width_, Y(value), kGrid);
    svg_.Text(left_ - 6.0, Y(value) + 4.5, ShortNumber(value), {.size = kTickText, .anchor = "end"});
  }

  // The extent's minutes are at least 1, so this never divides by 0.
  double X(double minute) const { return left_ + width_ * minute / extent_.minutes; }
  double Y(double value) const {
    double share = 0.0;
    if (extent_.log) {
      // Equal ratios take equal heights: on an axis from 10 to 100000 the value 1000 is log10(100)
      // / log10(10000) = 0.5 of the way up. Values of 0 have no logarithm and lie on the bottom
      // line.
      share = value > 0.0 ? std::log10(value / extent_.bottom) / std::log10(extent_.top / extent_.bottom) : 0.0;
    } else {
      share = (value - extent_.bottom) / (extent_.top - extent_.bottom);
    }
    // SVG's y grows downwards, so the share is taken off the bottom edge.
    return top_ + height_ - height_ * std::clamp(share, 0.0, 1.0);
  }

  Svg& svg_;
  double left_;
  double top_;
  double width_;
  double height_;
  Extent extent_;
};

// The legend's entries, in lines that fit the chart's width; returns its height.
double Legend(Svg* svg, double width, const std::vector<Curve>& curves, std::string_view bandText) {
  // Runs twice with the same arguments, first without an Svg to learn the height and then to draw;
  // the placing must not depend on `svg`, or the panels would start at the wrong height.
  double x = 16.0;
  double y = kTitleHeight + 14.0;
  auto place = [&](double entryWidth) {
    // An entry that already stands at the start of a line stays there even if it is too wide, as a
    // new line would give it no more room.
    if (x + entryWidth > width - 16.0 && x > 16.0) {
      x = 16.0;
      y += kLegendLine;
    }
  };
  for (const Curve& curve : curves) {
    // The width is estimated from the label's bytes, not measured: 10 of them give 48 + 85 = 133.
    // The 48 covers the swatch, its gap and the space before the next entry.
    const double entry = 48.0 + 8.5 * static_cast<double>(curve.label.size());
    place(entry);
    if (svg) {
      svg->Rect(x, y - 11.0, 22.0, 12.0, curve.colour);
      svg->Text(x + 28.0, y, curve.label, {.size = kLegendText});
    }
    x += entry;
  }
  if (!bandText.empty()) {
    place(7.2 * static_cast<double>(bandText.size()));
    if (svg) svg->Text(x, y, bandText, {.size = kTickText, .fill = "#666666"});
  }
  return y + 16.0;
}

}  // namespace

bool WantsLogScale(const Panel& panel) {
  // Stacked layers need a linear scale, where a layer's height shows its own value wherever it
  // starts.
  if (!panel.logWhenWide || panel.stacked) return false;
  double highest = 0.0;
  double smallest = 0.0;
  bool negative = false;
  ForEachValue(panel, [&](double v) {
    highest = std::max(highest, v);
    // Zeros are passed over, so a curve that starts at 0 can still have a log scale.
    if (v > 0.0 && (smallest == 0.0 || v < smallest)) smallest = v;
    negative = negative || v < 0.0;
  });
  return !negative && smallest > 0.0 && highest / smallest >= 100.0;
}

const char* CurveColour(std::size_t i) { return kColours[i % kColours.size()]; }

double TickStep(double range) {
  // Written as a negation so that a NaN range ends here as well.
  if (!(range > 0.0)) return 1.0;
  const double raw = range / 5.0;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  // `scaled` lies from 1 up to 10. A range of 60 gives raw 12, power 10 and scaled 1.2, hence a
  // step of 10.
  const double scaled = raw / power;
  const double step = scaled < 1.5 ? 1.0 : scaled < 3.0 ? 2.0 : scaled < 7.0 ? 5.0 : 10.0;
  return step * power;
}

std::string ShortNumber(double value) {
  const double size = std::abs(value);
  const char* suffix = size >= 1e6 ? "M" : size >= 1e3 ? "k" : "";
  const double shown = size >= 1e6 ? value / 1e6 : size >= 1e3 ? value / 1e3 : value;
  char text[32];
  // Two decimals are always printed, so the trimming below stops at the point at the latest:
  // "850.00" becomes "850." and then "850", keeping its own zero.
  std::snprintf(text, sizeof text, "%.2f", shown);
  std::string digits = text;
  // No trailing zeros, nor a point without decimals.
  digits.erase(digits.find_last_not_of('0') + 1);
  if (digits.back() == '.') digits.pop_back();
  // A tiny negative value, such as a tick that misses 0 by rounding, prints as "-0.00".
  if (digits == "-0") digits = "0";
  return digits + suffix;
}

std::string BandChart(std::string_view title, const std::vector<Panel>& panels, int columns, std::string_view bandText) {
  const Size size = PanelSize(columns);
  const double width = size.width * columns;
  // A named empty vector, so that `legend` can refer to either without a copy or a dangling
  // reference.
  const std::vector<Curve> noCurves;
  const std::vector<Curve>& legend = panels.empty() ? noCurves : panels.front().curves;
  const bool stacked = !panels.empty() && panels.front().stacked;
  // The document's height is needed before anything can be drawn, so the legend is measured first.
  const double header = Legend(nullptr, width, legend, stacked ? "" : bandText);
  // Rounded up: 5 panels in 2 columns take (5 + 1) / 2 = 3 rows.
  const int rows = (static_cast<int>(panels.size()) + columns - 1) / columns;
  Svg svg(width, header + size.height * rows);
  svg.Rect(0.0, 0.0, width, header + size.height * rows, "#ffffff");
  svg.Text(16.0, 24.0, title, {.size = 18.0, .bold = true});
  Legend(&svg, width, legend, stacked ? "" : bandText);
  for (std::size_t i = 0; i < panels.size(); ++i) {
    const double x = size.width * static_cast<double>(i % static_cast<std::size_t>(columns));
    const double y = header + size.height * static_cast<double>(i / static_cast<std::size_t>(columns));
    PanelDrawing drawing(svg, x, y, size, ExtentOf(panels[i]));
    drawing.Axes(panels[i]);
    if (panels[i].stacked) {
      drawing.Stack(panels[i].curves);
      continue;
    }
    // Every band goes down before the first median, so that no curve's band covers another's line.
    for (const Curve& curve : panels[i].curves) drawing.Band(curve);
    for (const Curve& curve : panels[i].curves) drawing.Median(curve);
  }
  return svg.Finish();
}

}  // namespace app
