#include "app/simulate/Report.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/simulate/Chart.h"
#include "app/simulate/Join.h"
#include "app/simulate/Svg.h"

namespace app {
namespace {

constexpr std::array<const char*, 2> kColours{"#0072B2", "#E69F00"};

// Minutes and counts as whole numbers, money to a whole unit, fractions to two places.
std::string Rounded(double value) {
  char text[32];
  std::snprintf(text, sizeof text, std::abs(value) < 10.0 && value != std::floor(value) ? "%.2f" : "%.0f", value);
  return text;
}

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string Seconds(double seconds) { return NumberText(seconds); }

std::string Played(const RunDescription& run) {
  const std::uint32_t last = run.firstSeed + static_cast<std::uint32_t>(run.runs - 1);
  return Join({std::to_string(run.runs), " games of ", Seconds(run.seconds), " s, policy ", run.policy, ", seeds ",
               std::to_string(run.firstSeed), " to ", std::to_string(last)});
}

// --- summary.csv ---

std::string SummaryCsv(const std::vector<TuningResult>& results) {
  std::string text = "tuning,minute,games";
  for (std::size_t c = column::kMinute + 1; c < column::kCount; ++c) {
    for (const char* which : {"_p10", "_median", "_p90"}) text += Join({",", ColumnNames()[c], which});
  }
  text += '\n';
  for (const TuningResult& result : results) {
    for (const MinuteSpread& minute : result.minutes) {
      text += Join({CsvField(result.label), ",", std::to_string(minute.minute), ",", std::to_string(minute.games)});
      for (std::size_t c = column::kMinute + 1; c < column::kCount; ++c) {
        const Spread& s = minute.columns[c];
        text += Join({",", NumberText(s.p10), ",", NumberText(s.median), ",", NumberText(s.p90)});
      }
      text += '\n';
    }
  }
  return text;
}

// --- summary.md ---

std::string MilestoneCell(const MilestoneSummary& m, double Spread::*which) {
  return m.reached > 0 ? Rounded(m.minutes.*which) : std::string("—");
}

std::string MilestonesMarkdown(const std::vector<TuningResult>& results) {
  std::string text =
      "| milestone | tuning | games that reached it | median minute | 10th percentile | 90th percentile |\n"
      "|---|---|---|---|---|---|\n";
  for (std::size_t k = 0; k < kAllMilestones.size(); ++k) {
    for (const TuningResult& result : results) {
      const MilestoneSummary& m = result.milestones[k];
      text += Join({"| ", MilestoneName(m.kind), " | ", result.label, " | ", std::to_string(m.reached), "/",
                    std::to_string(m.games), " | ", MilestoneCell(m, &Spread::median), " | ",
                    MilestoneCell(m, &Spread::p10), " | ", MilestoneCell(m, &Spread::p90), " |\n"});
    }
  }
  return text;
}

std::string StallsMarkdown(const std::vector<TuningResult>& results) {
  std::string text;
  for (const TuningResult& result : results) {
    for (const auto& [seed, stall] : result.stalls) text += Join({"- ", StallText(result, seed, stall), "\n"});
  }
  if (text.empty()) text = Join({"No game earned nothing for ", std::to_string(kStallMinutes), " minutes in a row.\n"});
  return text;
}

// Every tenth minute of a long run, every fifth of a shorter one, and the last minute.
std::vector<std::size_t> TableMinutes(std::size_t count) {
  const std::size_t step = count >= 30 ? 10 : count >= 10 ? 5 : 1;
  std::vector<std::size_t> rows;
  for (std::size_t minute = step; minute <= count; minute += step) rows.push_back(minute - 1);
  if (count > 0 && (rows.empty() || rows.back() != count - 1)) rows.push_back(count - 1);
  return rows;
}

std::string CurvesMarkdown(const TuningResult& result) {
  std::string text =
      "| minute | balance | earned | income | welders by level | routes | cracks welded | fill rate |\n"
      "|---|---|---|---|---|---|---|---|\n";
  for (std::size_t row : TableMinutes(result.minutes.size())) {
    const MinuteSpread& m = result.minutes[row];
    auto median = [&m](std::size_t c) { return Rounded(m.columns[c].median); };
    std::string welders;
    for (int level = 1; level <= static_cast<int>(column::kWelderLevels); ++level) {
      welders += Join({level > 1 ? " / " : "", median(column::Welders(level))});
    }
    text += Join({"| ", std::to_string(m.minute), " | ", median(column::kBalance), " | ", median(column::kEarned), " | ",
                  median(column::kIncome), " | ", welders, " | ", median(column::kRoutes), " | ",
                  median(column::kCracksWelded), " | ", median(column::kFillRate), " |\n"});
  }
  return text;
}

// The money of each block of minutes (those of the curves' table: a block ends at each of
// its rows), from each source and on each upgrade: the median over the games of the
// block's sum.
struct Block {
  int first = 0;
  int last = 0;
  std::array<double, column::kCount> median{};
};

std::vector<Block> MoneyBlocks(const TuningResult& result) {
  std::vector<Block> blocks;
  int first = 1;
  for (std::size_t row : TableMinutes(result.minutes.size())) {
    Block block{first, static_cast<int>(row) + 1, {}};
    for (std::size_t c = column::kSales; c < column::kCount; ++c) {
      std::vector<double> sums;
      for (const GameTable& game : result.games) {
        if (game.size() <= row) continue;
        double sum = 0.0;
        for (std::size_t r = static_cast<std::size_t>(first - 1); r <= row; ++r) sum += game[r][c];
        sums.push_back(sum);
      }
      block.median[c] = Quantile(sums, 0.5);
    }
    blocks.push_back(block);
    first = block.last + 1;
  }
  return blocks;
}

std::vector<std::string> MoneyHeader() {
  std::vector<std::string> header{"minutes", "from sales", "from cracks"};
  for (UpgradeTypes type : column::kSpendingTypes) header.push_back(Join({"on ", UpgradeTypesName(type)}));
  return header;
}

std::vector<std::vector<std::string>> MoneyRows(const TuningResult& result) {
  std::vector<std::vector<std::string>> rows;
  for (const Block& block : MoneyBlocks(result)) {
    const std::string minutes = block.first == block.last ? std::to_string(block.last)
                                                          : Join({std::to_string(block.first), "-", std::to_string(block.last)});
    std::vector<std::string> row{minutes,
                                 Rounded(block.median[column::kSales]), Rounded(block.median[column::kCracks])};
    for (UpgradeTypes type : column::kSpendingTypes) row.push_back(Rounded(block.median[column::Spent(type)]));
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string MarkdownTable(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows) {
  std::string text = "|";
  std::string rule = "|";
  for (const std::string& cell : header) {
    text += Join({" ", cell, " |"});
    rule += "---|";
  }
  text += Join({"\n", rule, "\n"});
  for (const auto& row : rows) {
    text += "|";
    for (const std::string& cell : row) text += Join({" ", cell, " |"});
    text += "\n";
  }
  return text;
}

std::string HtmlTable(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows) {
  std::string text = "<table>\n<tr>";
  for (const std::string& cell : header) text += Join({"<th>", EscapeXml(cell), "</th>"});
  text += "</tr>\n";
  for (const auto& row : rows) {
    text += "<tr>";
    for (const std::string& cell : row) text += Join({"<td>", EscapeXml(cell), "</td>"});
    text += "</tr>\n";
  }
  return text + "</table>\n";
}

constexpr const char* kMoneyNote =
    "The money earned from each source and spent on each upgrade in each block of minutes: the median over the games "
    "of the block's sum.";

// --- plots ---

Panel PanelOf(std::string title, const std::vector<TuningResult>& results, std::size_t c) {
  Panel panel{std::move(title), {}, c == column::kRoutes || (c >= column::kWelders && c < column::kRoutes)};
  for (std::size_t i = 0; i < results.size(); ++i) {
    Curve curve{results[i].label, kColours[i % kColours.size()], {}, {}};
    for (const MinuteSpread& minute : results[i].minutes) {
      curve.minutes.push_back(minute.minute);
      curve.values.push_back(minute.columns[c]);
    }
    panel.curves.push_back(std::move(curve));
  }
  return panel;
}

struct Plot {
  const char* file;
  std::string svg;
};

std::vector<Plot> Plots(const std::vector<TuningResult>& results) {
  std::vector<Panel> welders;
  for (int level = 1; level <= static_cast<int>(column::kWelderLevels); ++level) {
    welders.push_back(PanelOf(Join({"level ", std::to_string(level)}), results, column::Welders(level)));
  }
  return {
      {"balance.svg", BandChart("Balance", {PanelOf("money at the minute's end", results, column::kBalance)}, 1)},
      {"earned.svg", BandChart("Money earned", {PanelOf("earned since the start", results, column::kEarned)}, 1)},
      {"income.svg", BandChart("Income", {PanelOf("money earned in each minute", results, column::kIncome)}, 1)},
      {"welders.svg", BandChart("Welders by level", welders, 3)},
      {"routes.svg", BandChart("Routes", {PanelOf("routes at the minute's end", results, column::kRoutes)}, 1)},
      {"sources.svg", BandChart("Income by source", {PanelOf("money from sales in each minute", results, column::kSales),
                                                     PanelOf("money from welded cracks in each minute", results, column::kCracks)},
                                1)},
  };
}

// --- index.html ---

std::string MilestonesHtml(const std::vector<TuningResult>& results) {
  std::string text =
      "<table>\n<tr><th>milestone</th><th>tuning</th><th>games that reached it</th><th>median minute</th>"
      "<th>10th percentile</th><th>90th percentile</th></tr>\n";
  for (std::size_t k = 0; k < kAllMilestones.size(); ++k) {
    for (const TuningResult& result : results) {
      const MilestoneSummary& m = result.milestones[k];
      text += Join({"<tr><td>", MilestoneName(m.kind), "</td><td>", EscapeXml(result.label), "</td><td>",
                    std::to_string(m.reached), "/", std::to_string(m.games), "</td><td>",
                    MilestoneCell(m, &Spread::median), "</td><td>", MilestoneCell(m, &Spread::p10), "</td><td>",
                    MilestoneCell(m, &Spread::p90), "</td></tr>\n"});
    }
  }
  return text + "</table>\n";
}

std::string IndexHtml(const RunDescription& run, const std::vector<TuningResult>& results, const std::vector<Plot>& plots) {
  std::string text =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Boilerworks simulation</title>\n"
      "<style>body{font-family:sans-serif;margin:24px;color:#333}table{border-collapse:collapse}"
      "td,th{border:1px solid #ccc;padding:4px 10px;text-align:right}td:first-child,td:nth-child(2){text-align:left}"
      "img{display:block;margin:16px 0;max-width:100%}.stall{color:#b00020;font-weight:bold}</style>\n</head>\n<body>\n";
  text += Join({"<h1>Boilerworks simulation</h1>\n<p>", EscapeXml(Played(run)), ".</p>\n<ul>\n"});
  for (const TuningResult& result : results) {
    text += Join({"<li>", EscapeXml(result.label), ": ", EscapeXml(result.directory), "</li>\n"});
  }
  text += "</ul>\n<h2>Milestones</h2>\n<p>The first game minute at whose end each holds.</p>\n";
  text += MilestonesHtml(results);
  text += "<h2>Stalls</h2>\n";
  bool anyStall = false;
  for (const TuningResult& result : results) {
    for (const auto& [seed, stall] : result.stalls) {
      text += Join({"<p class=\"stall\">", EscapeXml(StallText(result, seed, stall)), "</p>\n"});
      anyStall = true;
    }
  }
  if (!anyStall) text += Join({"<p>No game earned nothing for ", std::to_string(kStallMinutes), " minutes in a row.</p>\n"});
  text += Join({"<h2>Money by source and by upgrade</h2>\n<p>", kMoneyNote, "</p>\n"});
  for (const TuningResult& result : results) {
    text += Join({"<h3>", EscapeXml(result.label), "</h3>\n", HtmlTable(MoneyHeader(), MoneyRows(result))});
  }
  text += "<h2>Curves</h2>\n";
  for (const Plot& plot : plots) text += Join({"<img src=\"", plot.file, "\" alt=\"", plot.file, "\">\n"});
  text += "<p>Tables: <a href=\"summary.csv\">summary.csv</a> (percentiles per minute), "
          "<a href=\"summary.md\">summary.md</a>, and one CSV per game in games/ (and compare/).</p>\n</body>\n</html>\n";
  return text;
}

bool WriteFile(const std::filesystem::path& path, const std::string& text, std::string& error) {
  std::ofstream file(path, std::ios::trunc);
  if (file) file << text;
  if (file) file.close();
  if (!file) {
    error = Join({"cannot write '", path.string(), "': ", std::strerror(errno)});
    return false;
  }
  return true;
}

}  // namespace

void Summarise(TuningResult& result) {
  result.minutes = SpreadByMinute(result.games);
  result.milestones = SummariseMilestones(result.games, result.incomeMaxLevel);
  result.stalls.clear();
  for (std::size_t i = 0; i < result.games.size(); ++i) {
    if (const auto stall = FindStall(result.games[i])) result.stalls.emplace_back(result.seeds[i], *stall);
  }
}

std::string StallText(const TuningResult& result, std::uint32_t seed, const Stall& stall) {
  return Join({"seed ", std::to_string(seed), " (", result.label, ") earned nothing from minute ",
               std::to_string(stall.firstMinute), " to minute ", std::to_string(stall.firstMinute + stall.minutes - 1)});
}

std::string SummaryMarkdown(const RunDescription& run, const std::vector<TuningResult>& results) {
  std::string text = Join({"# Boilerworks simulation\n\n", Played(run), ".\n\n"});
  for (const TuningResult& result : results) text += Join({"- ", result.label, ": ", result.directory, "\n"});
  text += "\n## Milestones\n\nThe first game minute at whose end each holds, over the games that reached it.\n\n";
  text += MilestonesMarkdown(results);
  text += "\n## Stalls\n\n";
  text += StallsMarkdown(results);
  text += Join({"\n## Money by source and by upgrade\n\n", kMoneyNote, "\n"});
  for (const TuningResult& result : results) {
    text += Join({"\n### ", result.label, "\n\n", MarkdownTable(MoneyHeader(), MoneyRows(result))});
  }
  for (const TuningResult& result : results) {
    text += Join({"\n## Median curves: ", result.label, "\n\n"});
    text += CurvesMarkdown(result);
  }
  return text;
}

bool WriteReport(const std::string& out, const RunDescription& run, const std::vector<TuningResult>& results,
                 std::string& error) {
  const std::filesystem::path folder(out);
  const std::vector<Plot> plots = Plots(results);
  if (!WriteFile(folder / "summary.csv", SummaryCsv(results), error)) return false;
  if (!WriteFile(folder / "summary.md", SummaryMarkdown(run, results), error)) return false;
  for (const Plot& plot : plots) {
    if (!WriteFile(folder / plot.file, plot.svg, error)) return false;
  }
  return WriteFile(folder / "index.html", IndexHtml(run, results, plots), error);
}

}  // namespace app
