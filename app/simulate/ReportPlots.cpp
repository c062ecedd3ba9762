/*
 * Chooses the report's charts and draws each as an SVG text under a file name; writing them is
 * left to WriteReport. Most panels come from the percentiles that Summarise put in each result's
 * minutes, with one curve per tuning. The difference chart goes back to the single games instead,
 * because it pairs them by seed, and the sweep charts first pool the games that share a value. The
 * order of the list is the order of the images on the page.
 */
#include "app/simulate/ReportPlots.h"

#include "app/simulate/Bootstrap.h"
#include "app/simulate/Chart.h"
#include "app/simulate/Join.h"
#include "app/simulate/ReportTables.h"

namespace app {
namespace {

// The colour follows the tuning's place in the results, so a tuning keeps its colour from chart to
// chart. The flag at the end of the panel is set for routes, a count, as WelderPanels sets it for
// welders; the money columns leave it off.
Panel PanelOf(std::string title, std::string valueName, const std::vector<TuningResult>& results, std::size_t c) {
  Panel panel{std::move(title), std::move(valueName), {}, c == column::kRoutes};
  for (std::size_t i = 0; i < results.size(); ++i) {
    Curve curve{results[i].label, CurveColour(i), {}, {}};
    for (const MinuteSpread& minute : results[i].minutes) {
      curve.minutes.push_back(minute.minute);
      // The whole spread goes in, not just the median: the 10th and 90th percentiles go with it.
      curve.values.push_back(minute.columns[c]);
    }
    panel.curves.push_back(std::move(curve));
  }
  return panel;
}

// For amounts that pile up over a game, such as the money earned since the start.
Panel LogPanel(std::string title, std::string valueName, const std::vector<TuningResult>& results, std::size_t c) {
  Panel panel = PanelOf(std::move(title), std::move(valueName), results, c);
  panel.logWhenWide = true;
  return panel;
}

// The median welders of each level, stacked: one panel per tuning.
std::vector<Panel> WelderPanels(const std::vector<TuningResult>& results) {
  std::vector<Panel> panels;
  for (const TuningResult& result : results) {
    Panel panel{result.label, "welders", {}, true};
    panel.stacked = true;
    for (int level = 1; level <= static_cast<int>(column::kWelderLevels); ++level) {
      // Here the colour stands for the level, not the tuning, since each tuning has a panel to
      // itself. Levels count from 1 and colours from 0.
      Curve curve{Join({"level ", std::to_string(level)}), CurveColour(static_cast<std::size_t>(level - 1)), {}, {}};
      for (const MinuteSpread& minute : result.minutes) {
        curve.minutes.push_back(minute.minute);
        curve.values.push_back(minute.columns[column::Welders(level)]);
      }
      panel.curves.push_back(std::move(curve));
    }
    panels.push_back(std::move(panel));
  }
  return panels;
}

// The other tuning's column less the base's at each minute, paired by seed, with its interval.
Panel DifferencePanel(std::string title, std::string valueName, const TuningResult& base, const TuningResult& other,
                      std::size_t c) {
  Curve curve{Join({other.label, " less ", base.label}), CurveColour(1), {}, {}};
  // Beyond the shorter tuning's last minute there is nothing to pair, so the curve ends there.
  const std::size_t minutes = std::min(base.minutes.size(), other.minutes.size());
  for (std::size_t row = 0; row < minutes; ++row) {
    std::vector<double> a, b;
    std::size_t j = 0;
    // Both seed lists must ascend, as they are walked side by side: seeds 1, 2, 4 against 2, 3, 4
    // pair at 2 and at 4. The walk starts afresh for each minute.
    for (std::size_t i = 0; i < base.seeds.size(); ++i) {
      while (j < other.seeds.size() && other.seeds[j] < base.seeds[i]) ++j;
      if (j == other.seeds.size() || other.seeds[j] != base.seeds[i]) continue;
      // A game that ended before this minute drops its pair here, but still counts in the earlier
      // minutes.
      if (base.games[i].size() <= row || other.games[j].size() <= row) continue;
      a.push_back(base.games[i][row][c]);
      b.push_back(other.games[j][row][c]);
    }
    const Difference d = PairedDifference(a, b);
    curve.minutes.push_back(static_cast<double>(row + 1));
    // The interval takes the places of the percentiles, so that the band shows the interval around
    // the median difference.
    curve.values.push_back({d.estimate.interval.low, d.estimate.value, d.estimate.interval.high});
  }
  return {std::move(title), std::move(valueName), {std::move(curve)}};
}

// Turns a member's name into a file name: "a[0].b" becomes "sweep-a-0-.b.svg". The cast matters
// because isalnum is undefined for a negative char.
std::string FileName(const std::string& member) {
  std::string name = "sweep-";
  for (char ch : member) name += (std::isalnum(static_cast<unsigned char>(ch)) || ch == '.' || ch == '_') ? ch : '-';
  return name + ".svg";
}

}  // namespace

std::vector<Plot> Plots(const RunDescription& run, const std::vector<TuningResult>& results) {
  std::vector<Plot> plots{
      {"earned.svg", BandChart("Money earned", {LogPanel("earned since the start", "money", results, column::kEarned)}, 1)},
      {"balance.svg", BandChart("Balance", {LogPanel("money at the minute's end", "money", results, column::kBalance)}, 1)},
      {"income.svg", BandChart("Income", {PanelOf("money earned in each minute", "money a minute", results, column::kIncome)}, 1)},
      {"sources.svg",
       BandChart("Income by source", {PanelOf("from sales", "money a minute", results, column::kSales),
                                      PanelOf("from welded cracks", "money a minute", results, column::kCracks)},
                 1)},
      {"routes.svg", BandChart("Routes", {PanelOf("routes at the minute's end", "routes", results, column::kRoutes)}, 1)},
      {"welders.svg", BandChart("Welders by level (medians, stacked)", WelderPanels(results), 1)},
  };
  // Only two tunings outside a sweep are compared, the first being the base; ComparisonTable is
  // added on the same condition.
  if (results.size() == 2 && run.sweep.empty()) {
    plots.push_back({"difference.svg",
                     BandChart(Join({"Difference: ", results[1].label, " less ", results[0].label}),
                               {DifferencePanel("money earned since the start", "money", results[0], results[1], column::kEarned),
                                DifferencePanel("money earned in each minute", "money a minute", results[0], results[1],
                                                column::kIncome)},
                               1, "line: median of the differences seed by seed; band: its 95 % interval")});
  }
  for (std::size_t m = 0; m < run.sweep.size(); ++m) {
    // Pooling leaves one curve per value of this member: with two members of three values each,
    // nine tunings become three curves, each over the games of three.
    const std::vector<TuningResult> pooled = PooledByValue(results, m);
    plots.push_back({FileName(run.sweep[m]),
                     BandChart(Join({"Sweep of ", run.sweep[m]}),
                               {LogPanel("earned since the start, at each value", "money", pooled, column::kEarned),
                                PanelOf("money earned in each minute", "money a minute", pooled, column::kIncome)},
                               1)});
  }
  return plots;
}

}  // namespace app
