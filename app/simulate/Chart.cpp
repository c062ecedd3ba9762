/*
 * Turns sets of curves into one SVG text: a header strip, then a grid of panels of equal size,
 * each with its own scale. ExtentOf finds a panel's highest minute and value, and PanelDrawing
 * maps data to pixels with them. Everything is appended to one Svg, where later shapes lie on top
 * of earlier ones, so the order of the drawing calls matters.
 */
#include "app/simulate/Chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/simulate/Svg.h"

namespace app {
namespace {

constexpr double kHeader = 56.0;      // the chart's title and legend
constexpr double kLeft = 60.0;        // room for the value labels
constexpr double kRight = 18.0;
constexpr double kTop = 30.0;         // the panel's title
constexpr double kBottom = 40.0;      // the minute labels and the axis name
constexpr double kBandOpacity = 0.22;
constexpr const char* kGrid = "#e4e4e4";
constexpr const char* kAxis = "#888888";

struct Size {
  double width;
  double height;
};

Size PanelSize(int columns) { return columns == 1 ? Size{760.0, 380.0} : Size{400.0, 270.0}; }

// The axes' extent: every curve's last minute and highest 90th percentile.
struct Extent {
  // These start at 1 because X and Y divide by the extents: a panel with no curves still gets
  // usable axes.
  double minutes = 1.0;
  double top = 1.0;
  double valueStep = 1.0;
};

// The small allowance absorbs rounding error: a quotient a hair above 3 gives 3 steps, not 4.
double RoundUp(double value, double step) { return std::ceil(value / step - 1e-9) * step; }

// A top of 3 would be ticked every 0.5; for counts the step is raised to 1.
double ValueStep(const Panel& panel, double top) { return panel.counts ? std::max(1.0, TickStep(top)) : TickStep(top); }

Extent ExtentOf(const Panel& panel) {
  Extent extent;
  double highest = 0.0;
  for (const Curve& curve : panel.curves) {
    for (double minute : curve.minutes) extent.minutes = std::max(extent.minutes, minute);
    for (const Spread& spread : curve.values) highest = std::max(highest, spread.p90);
  }
  if (highest > 0.0) extent.top = RoundUp(highest, ValueStep(panel, highest));
  // The step is taken again from the rounded top and can differ from the one that rounded it: 720
  // goes up by 100s to 800, which is then ticked every 200.
  extent.valueStep = ValueStep(panel, extent.top);
  return extent;
}

class PanelDrawing {
 public:
  PanelDrawing(Svg& svg, double x, double y, Size size, Extent extent)
      : svg_(svg), left_(x + kLeft), top_(y + kTop), width_(size.width - kLeft - kRight),
        height_(size.height - kTop - kBottom), extent_(extent) {}

  void Axes(std::string_view title) {
    svg_.Text(left_, top_ - 10.0, title, {.size = 13.0, .bold = true});
    const double yStep = extent_.valueStep;
    // Repeated adding drifts for steps such as 0.2, so a millionth of a step is allowed past the
    // top, or the last tick could be lost.
    for (double value = 0.0; value <= extent_.top + yStep * 1e-6; value += yStep) {
      svg_.Line(left_, Y(value), left_ + width_, Y(value), kGrid);
      svg_.Text(left_ - 6.0, Y(value) + 4.0, ShortNumber(value), {.size = 11.0, .anchor = "end"});
    }
    const double xStep = TickStep(extent_.minutes);
    for (double minute = 0.0; minute <= extent_.minutes + xStep * 1e-6; minute += xStep) {
      svg_.Line(X(minute), top_ + height_, X(minute), top_ + height_ + 4.0, kAxis);
      svg_.Text(X(minute), top_ + height_ + 16.0, ShortNumber(minute), {.size = 11.0, .anchor = "middle"});
    }
    svg_.Line(left_, top_ + height_, left_ + width_, top_ + height_, kAxis);
    svg_.Line(left_, top_, left_, top_ + height_, kAxis);
    svg_.Text(left_ + width_ / 2.0, top_ + height_ + 32.0, "game minute", {.size = 11.0, .anchor = "middle"});
  }

  // Goes forward along the 90th percentiles and back along the 10th, so that the two edges form
  // one closed shape. Every value needs a minute at the same index.
  void Band(const Curve& curve) {
    std::vector<Svg::Point> outline;
    for (std::size_t i = 0; i < curve.values.size(); ++i) outline.push_back({X(curve.minutes[i]), Y(curve.values[i].p90)});
    for (std::size_t i = curve.values.size(); i-- > 0;) outline.push_back({X(curve.minutes[i]), Y(curve.values[i].p10)});
    svg_.Polygon(outline, curve.colour, kBandOpacity);
  }

  void Median(const Curve& curve) {
    std::vector<Svg::Point> line;
    for (std::size_t i = 0; i < curve.values.size(); ++i) line.push_back({X(curve.minutes[i]), Y(curve.values[i].median)});
    svg_.Polyline(line, curve.colour, 2.0);
  }

 private:
  double X(double minute) const { return left_ + width_ * minute / extent_.minutes; }
  // SVG's y grows downwards, hence the subtraction from the bottom edge. The clamp puts a negative
  // value on the axis instead of below the plot.
  double Y(double value) const { return top_ + height_ - height_ * std::clamp(value / extent_.top, 0.0, 1.0); }

  Svg& svg_;
  double left_;
  double top_;
  double width_;
  double height_;
  Extent extent_;
};

void Legend(Svg& svg, const std::vector<Curve>& curves) {
  double x = 16.0;
  for (const Curve& curve : curves) {
    svg.Rect(x, 36.0, 22.0, 10.0, curve.colour);
    svg.Text(x + 28.0, 45.0, curve.label, {.size = 12.0});
    // The text's width is only estimated, at 7 units per byte: a label of 6 bytes moves the next
    // entry 82 to the right.
    x += 40.0 + 7.0 * static_cast<double>(curve.label.size());
  }
  svg.Text(x, 45.0, "line: median; band: 10th to 90th percentile", {.size = 11.0, .fill = "#777777"});
}

}  // namespace

// For a range of 60 a fifth is 12, which is 1.2 times 10, so the step is 10; for 16 it is 3.2, so
// the step is 5. A range that is zero, negative or not a number gives 1.
double TickStep(double range) {
  if (!(range > 0.0)) return 1.0;
  const double raw = range / 5.0;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  const double scaled = raw / power;
  const double step = scaled < 1.5 ? 1.0 : scaled < 3.0 ? 2.0 : scaled < 7.0 ? 5.0 : 10.0;
  return step * power;
}

std::string ShortNumber(double value) {
  const double size = std::abs(value);
  const char* suffix = size >= 1e6 ? "M" : size >= 1e3 ? "k" : "";
  const double shown = size >= 1e6 ? value / 1e6 : size >= 1e3 ? value / 1e3 : value;
  char text[32];
  // Two decimals are always printed, so the point stops the stripping of zeros: "100.00" becomes
  // "100." and then "100", never "1".
  std::snprintf(text, sizeof text, "%.2f", shown);
  std::string digits = text;
  // No trailing zeros, nor a point without decimals.
  digits.erase(digits.find_last_not_of('0') + 1);
  if (digits.back() == '.') digits.pop_back();
  // A tiny negative value such as -0.001 prints as "-0.00" and would keep its sign.
  if (digits == "-0") digits = "0";
  return digits + suffix;
}

std::string BandChart(std::string_view title, const std::vector<Panel>& panels, int columns) {
  const Size size = PanelSize(columns);
  // Rounds up, so 5 panels in 2 columns take 3 rows. `columns` must be at least 1, as it is a
  // divisor here and below.
  const int rows = (static_cast<int>(panels.size()) + columns - 1) / columns;
  Svg svg(size.width * columns, kHeader + size.height * rows);
  svg.Rect(0.0, 0.0, size.width * columns, kHeader + size.height * rows, "#ffffff");
  svg.Text(16.0, 22.0, title, {.size = 16.0, .bold = true});
  if (!panels.empty()) Legend(svg, panels.front().curves);
  for (std::size_t i = 0; i < panels.size(); ++i) {
    const double x = size.width * static_cast<double>(i % static_cast<std::size_t>(columns));
    const double y = kHeader + size.height * static_cast<double>(i / static_cast<std::size_t>(columns));
    PanelDrawing drawing(svg, x, y, size, ExtentOf(panels[i]));
    drawing.Axes(panels[i].title);
    // All bands go down before any median, so that no curve's band tints another's line.
    for (const Curve& curve : panels[i].curves) drawing.Band(curve);
    for (const Curve& curve : panels[i].curves) drawing.Median(curve);
  }
  return svg.Finish();
}

}  // namespace app
