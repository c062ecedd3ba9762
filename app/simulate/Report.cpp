/*
 * Turns the results of a run into what people read: a CSV of percentiles per minute, a Markdown
 * summary, SVG plots and an HTML page. Summarise comes first, once a tuning's games are in: the
 * tables, curves and stall lines read the minutes, milestones and stalls it fills, and WriteReport
 * does not call it on the results it is given. The Markdown and the page share Played, Tables and
 * StallLines, so both show the same figures in the same order. Only the curves differ: a table in
 * the Markdown, images on the page.
 */
#include "app/simulate/Report.h"

#include <filesystem>

#include "app/simulate/Join.h"
#include "app/simulate/ReportPlots.h"
#include "app/simulate/ReportTables.h"
#include "app/simulate/Svg.h"

namespace app {
namespace {

std::string Played(const RunDescription& run) {
  // Seeds run on without a gap, so 20 runs from seed 1 end at seed 20.
  const std::uint32_t last = run.firstSeed + static_cast<std::uint32_t>(run.runs - 1);
  std::string text = Join({std::to_string(run.runs), " games of ", NumberText(run.seconds), " s, player ", run.policy,
                           ", seeds ", std::to_string(run.firstSeed), " to ", std::to_string(last)});
  // These counts cover the tunings together, unlike the runs above: two tunings of 20 runs plan 40
  // games, and a run ended early may read "(stopped: 13 of 40 games finished)".
  if (run.gamesDone < run.gamesPlanned) {
    text += Join({" (stopped: ", std::to_string(run.gamesDone), " of ", std::to_string(run.gamesPlanned),
                  " games finished)"});
  }
  return text;
}

// Tunings may hold different numbers of minutes. The longest sets the last "earned by minute"
// measure, and a tuning with no game that long shows a dash there. No results give 0.
int LongestMinutes(const std::vector<TuningResult>& results) {
  std::size_t minutes = 0;
  for (const TuningResult& result : results) minutes = std::max(minutes, result.minutes.size());
  return static_cast<int>(minutes);
}

// Every table of the report, in its order, before the stalls and the curves.
std::vector<Table> Tables(const RunDescription& run, const std::vector<TuningResult>& results) {
  std::vector<Table> tables{MilestoneTable(results)};
  const int minutes = LongestMinutes(results);
  // The sweep is asked about before the count of results: a sweep of two points has two results as
  // well, and gets sensitivity tables, not a comparison. Plots makes the same choice.
  if (!run.sweep.empty()) {
    for (Table& table : SensitivityTables(run.sweep, results, minutes)) tables.push_back(std::move(table));
  } else if (results.size() == 2) {
    tables.push_back(ComparisonTable(results[0], results[1], minutes));
  }
  tables.push_back(PaybackTable(results));
  for (const TuningResult& result : results) tables.push_back(MoneyTable(result));
  return tables;
}

// --- summary.csv ---

std::string SummaryCsv(const RunDescription& run, const std::vector<TuningResult>& results) {
  std::string text = "player,tuning,minute,games";
  // The minute already has its own field, so the loop starts at the column after it. Each column
  // becomes three fields, in the order in which the rows below write them; the two loops must
  // change together.
  for (std::size_t c = column::kMinute + 1; c < column::kCount; ++c) {
    for (const char* which : {"_p10", "_median", "_p90"}) text += Join({",", ColumnNames()[c], which});
  }
  text += '\n';
  for (const TuningResult& result : results) {
    for (const MinuteSpread& minute : result.minutes) {
      // The player and the tuning are free text and go through CsvField; the other fields are
      // numbers.
      text += Join({CsvField(run.policy), ",", CsvField(result.label), ",", std::to_string(minute.minute), ",",
                    std::to_string(minute.games)});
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

std::vector<std::string> StallLines(const std::vector<TuningResult>& results) {
  // A game adds at most one line, since Summarise keeps one stall for each game.
  std::vector<std::string> lines;
  for (const TuningResult& result : results) {
    for (const auto& [seed, stall] : result.stalls) lines.push_back(StallText(result, seed, stall));
  }
  return lines;
}

std::string NoStall() { return Join({"No game earned nothing for ", std::to_string(kStallMinutes), " minutes in a row."}); }

Table CurvesTable(const TuningResult& result) {
  // The note stays empty because SummaryMarkdown writes just the title and the rows of this table.
  Table table{Join({"Median curves: ", result.label}), "",
              {"minute", "balance", "earned", "income", "welders by level", "routes", "cracks welded", "fill rate"}, {}};
  // TableMinutes gives row indices, not minutes: for 60 minutes it gives rows 9, 19 and so on to
  // 59.
  for (std::size_t row : TableMinutes(result.minutes.size())) {
    const MinuteSpread& m = result.minutes[row];
    auto median = [&m](std::size_t c) { return Rounded(m.columns[c].median); };
    // One cell holds the medians of all levels, level 1 first, as in "3 / 1 / 0".
    std::string welders;
    for (int level = 1; level <= static_cast<int>(column::kWelderLevels); ++level) {
      welders += Join({level > 1 ? " / " : "", median(column::Welders(level))});
    }
    table.rows.push_back({std::to_string(m.minute), median(column::kBalance), median(column::kEarned), median(column::kIncome),
                          welders, median(column::kRoutes), median(column::kCracksWelded), median(column::kFillRate)});
  }
  return table;
}

// --- index.html ---

constexpr const char* kStyle =
    "<style>body{font-family:sans-serif;font-size:16px;margin:24px;color:#333}table{border-collapse:collapse;margin:8px 0}"
    "td,th{border:1px solid #ccc;padding:4px 10px;text-align:right;font-size:15px}"
    "td:first-child,td:nth-child(2){text-align:left}.faint{color:#999}"
    ".plots{overflow-x:auto}img{display:block;margin:16px 0;max-width:none}"
    ".stall{color:#b00020;font-weight:bold}</style>\n";

std::string IndexHtml(const RunDescription& run, const std::vector<TuningResult>& results, const std::vector<Plot>& plots) {
  std::string text = Join({"<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                           "<title>Boilerworks simulation</title>\n",
                           kStyle, "</head>\n<body>\n"});
  text += Join({"<h1>Boilerworks simulation</h1>\n<p>", EscapeXml(Played(run)), ".</p>\n<ul>\n"});
  for (const TuningResult& result : results) {
    text += Join({"<li>", EscapeXml(result.label), ": ", EscapeXml(result.directory), "</li>\n"});
  }
  text += "</ul>\n";
  // HtmlTable escapes its own cells, so its result goes in as it is; a second escape would show
  // its tags as text.
  for (const Table& table : Tables(run, results)) {
    text += Join({"<h2>", EscapeXml(table.title), "</h2>\n<p>", EscapeXml(table.note), "</p>\n", HtmlTable(table)});
  }
  text += "<h2>Stalls</h2>\n";
  const std::vector<std::string> stalls = StallLines(results);
  for (const std::string& line : stalls) text += Join({"<p class=\"stall\">", EscapeXml(line), "</p>\n"});
  if (stalls.empty()) text += Join({"<p>", NoStall(), "</p>\n"});
  text += "<h2>Curves</h2>\n<div class=\"plots\">\n";
  // The file names need no escape: they are fixed in Plots or come from FileName, which leaves
  // letters, digits, dots, underscores and hyphens. They are relative, so the page has to stay in
  // the folder of its plots.
  for (const Plot& plot : plots) text += Join({"<img src=\"", plot.file, "\" alt=\"", plot.file, "\">\n"});
  text += "</div>\n<p>Tables: <a href=\"summary.csv\">summary.csv</a> (percentiles per minute), "
          "<a href=\"summary.md\">summary.md</a>, <a href=\"run.json\">run.json</a> (the options, the player, every "
          "tuning's values, the build and the seeds), and for each game of each tuning folder (";
  for (std::size_t i = 0; i < results.size(); ++i) text += Join({i > 0 ? ", " : "", EscapeXml(results[i].label)});
  text += ") a table of its minutes, seed-K.csv, and a log of its events in seconds, seed-K.events.csv.</p>\n"
          "</body>\n</html>\n";
  return text;
}

bool WriteFile(const std::filesystem::path& path, const std::string& text, std::string& error) {
  return WriteWhole(path.string(), text, error);
}

}  // namespace

// The seed of games[i] must be seeds[i]. A second call gives no duplicates: the minutes and
// milestones are replaced, and the stalls, which are appended one by one, are cleared first.
void Summarise(TuningResult& result) {
  result.minutes = SpreadByMinute(result.games);
  result.milestones = SummariseMilestones(result.events);
  result.stalls.clear();
  for (std::size_t i = 0; i < result.games.size(); ++i) {
    if (const auto stall = FindStall(result.games[i])) result.stalls.emplace_back(result.seeds[i], *stall);
  }
}

std::string StallText(const TuningResult& result, std::uint32_t seed, const Stall& stall) {
  // The last minute is itself part of the stall, hence the less one: 10 minutes from minute 12 end
  // at minute 21.
  return Join({"seed ", std::to_string(seed), " (", result.label, ") earned nothing from minute ",
               std::to_string(stall.firstMinute), " to minute ", std::to_string(stall.firstMinute + stall.minutes - 1)});
}

std::string SummaryMarkdown(const RunDescription& run, const std::vector<TuningResult>& results) {
  std::string text = Join({"# Boilerworks simulation\n\n", Played(run), ".\n\n"});
  for (const TuningResult& result : results) text += Join({"- ", result.label, ": ", result.directory, "\n"});
  for (const Table& table : Tables(run, results)) {
    text += Join({"\n## ", table.title, "\n\n", table.note, "\n\n", MarkdownTable(table)});
  }
  text += "\n## Stalls\n\n";
  const std::vector<std::string> stalls = StallLines(results);
  for (const std::string& line : stalls) text += Join({"- ", line, "\n"});
  if (stalls.empty()) text += NoStall() + "\n";
  for (const TuningResult& result : results) {
    const Table table = CurvesTable(result);
    text += Join({"\n## ", table.title, "\n\n", MarkdownTable(table)});
  }
  return text;
}

bool WriteReport(const std::string& out, const RunDescription& run, const std::vector<TuningResult>& results,
                 std::string& error) {
  const std::filesystem::path folder(out);
  // Drawn once, so that the files written and the images named on the page come from the same
  // list.
  const std::vector<Plot> plots = Plots(run, results);
  // The first failure ends the report and leaves the files already written in place. The page
  // comes last, so it is written only after the summaries and plots it points to.
  if (!WriteFile(folder / "summary.csv", SummaryCsv(run, results), error)) return false;
  if (!WriteFile(folder / "summary.md", SummaryMarkdown(run, results), error)) return false;
  for (const Plot& plot : plots) {
    if (!WriteFile(folder / plot.file, plot.svg, error)) return false;
  }
  return WriteFile(folder / "index.html", IndexHtml(run, results, plots), error);
}

}  // namespace app
