/*
 * Builds the report's tables as rows of text, and writes a table as Markdown or HTML. A Measure is
 * either the money earned by a given minute or the time of a milestone; ValueOf reads it from one
 * game, and the comparison and sensitivity tables build their medians and paired differences on
 * that. Differences are taken between games of the same seed, so the seeds of a tuning must ascend
 * and its games and events must stand in the same order. The milestone and money tables also need
 * Summarise to have run.
 */
#include "app/simulate/ReportTables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "app/simulate/Bootstrap.h"
#include "app/simulate/Join.h"
#include "app/simulate/Svg.h"

namespace app {
namespace {

// Minute 0 marks a milestone measure. Otherwise the game must have lasted that long: minute 10
// needs ten rows and reads row 9. A game without the measure gives nothing, not 0, which would
// pull the medians down.
std::optional<double> ValueOf(const Measure& measure, const GameTable& game, const EventLog& events) {
  if (measure.minute == 0) return MilestoneSeconds(events, measure.milestone);
  if (game.size() < static_cast<std::size_t>(measure.minute)) return std::nullopt;
  return game[static_cast<std::size_t>(measure.minute) - 1][column::kEarned];
}

// The result can be shorter than the games, so its indices no longer match the seeds; pairs are
// made by AddPairs instead.
std::vector<double> ValuesOf(const Measure& measure, const TuningResult& result) {
  std::vector<double> values;
  for (std::size_t i = 0; i < result.games.size(); ++i) {
    if (const auto value = ValueOf(measure, result.games[i], result.events[i])) values.push_back(*value);
  }
  return values;
}

// The measure of the seeds both tunings played and both have it for, in seed order,
// appended to `a` and `b`.
void AddPairs(const Measure& measure, const TuningResult& base, const TuningResult& other, std::vector<double>& a,
              std::vector<double>& b) {
  std::size_t j = 0;
  // Walks both seed lists side by side, which needs them ascending: seeds 1, 2, 4 against 2, 3, 4
  // pair at 2 and at 4. Existing pairs are kept, so SensitivityTables can gather pairs from
  // several points into the same lists.
  for (std::size_t i = 0; i < base.seeds.size(); ++i) {
    while (j < other.seeds.size() && other.seeds[j] < base.seeds[i]) ++j;
    if (j == other.seeds.size() || other.seeds[j] != base.seeds[i]) continue;
    const auto x = ValueOf(measure, base.games[i], base.events[i]);
    const auto y = ValueOf(measure, other.games[j], other.events[j]);
    // Both or neither, so that a[n] and b[n] stay the same seed.
    if (x && y) {
      a.push_back(*x);
      b.push_back(*y);
    }
  }
}

std::string Shown(const Measure& measure, double value) { return measure.minute ? Rounded(value) : Clock(value); }

// The sign is set apart from the size because Clock would put a minus in both of its parts: -75
// seconds reads "-1:15" here, but "-1:-15" from Clock alone. Zero gets a plus.
std::string Signed(const Measure& measure, double value) {
  const std::string text = Shown(measure, std::abs(value));
  return Join({value < 0.0 ? "-" : "+", text});
}

// "+1234 [560, 1890]", with "not shown" when the interval holds 0.
std::string DifferenceText(const Measure& measure, const Difference& d, std::size_t pairs) {
  if (pairs == 0) return "—";
  std::string text = Join({Signed(measure, d.estimate.value), " [", Signed(measure, d.estimate.interval.low), ", ",
                           Signed(measure, d.estimate.interval.high), "]"});
  // These words must stay at the end of the cell: HtmlTable looks for them there to make it faint.
  if (!d.shown) text += " not shown";
  return text;
}

std::string MedianText(const Measure& measure, const std::vector<double>& values) {
  return values.empty() ? std::string("—") : Shown(measure, Quantile(values, 0.5));
}

// Adds the cost of the purchases to `spent`, so the caller sets it to 0 first; null leaves the
// cost out.
std::size_t Count(const EventLog& events, UpgradeTypes type, double* spent) {
  std::size_t n = 0;
  for (const GameEvent& event : events) {
    if (event.event != "purchase" || event.what != UpgradeTypesName(type)) continue;
    ++n;
    if (spent) *spent += event.amount;
  }
  return n;
}

// The values of the member `m` in the order the points give them.
std::vector<std::string> MemberValues(const std::vector<TuningResult>& results, std::size_t m) {
  // Values are compared as text, so "1" and "1.0" would be two values. The first one found
  // matters: SensitivityTables measures the others against it.
  std::vector<std::string> values;
  for (const TuningResult& result : results) {
    if (m >= result.sweep.size()) continue;
    const std::string& value = result.sweep[m].second;
    if (std::find(values.begin(), values.end(), value) == values.end()) values.push_back(value);
  }
  return values;
}

// The point that differs from `point` only in member m, which has `value` there.
const TuningResult* Counterpart(const std::vector<TuningResult>& results, const TuningResult& point, std::size_t m,
                                const std::string& value) {
  // With a at 1 or 2 and b at 5 or 6, the point a=2, b=6 asked for a=1 gives a=1, b=6. The pointer
  // leads into `results` and lasts only as long as that vector is unchanged; null means that no
  // such point was played.
  for (const TuningResult& result : results) {
    // Equal sizes are checked first, as the loop reads both lists at the same index.
    bool same = result.sweep.size() == point.sweep.size();
    for (std::size_t k = 0; same && k < point.sweep.size(); ++k) {
      same = result.sweep[k].second == (k == m ? value : point.sweep[k].second);
    }
    if (same) return &result;
  }
  return nullptr;
}

}  // namespace

std::string Rounded(double value) {
  char text[32];
  std::snprintf(text, sizeof text, std::abs(value) < 10.0 && value != std::floor(value) ? "%.2f" : "%.0f", value);
  return text;
}

std::string Clock(double seconds) {
  // Rounded before the split, so 59.6 seconds give "1:00" and not "0:60". Minutes are not folded
  // into hours: 3725 seconds give "62:05".
  const long long whole = std::llround(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
  return text;
}

std::string MarkdownTable(const Table& table) {
  std::string text = "|";
  // Markdown needs this line of dashes under the header, with one group for each column.
  std::string rule = "|";
  for (const std::string& cell : table.header) {
    text += Join({" ", cell, " |"});
    rule += "---|";
  }
  text += Join({"\n", rule, "\n"});
  for (const auto& row : table.rows) {
    text += "|";
    for (const std::string& cell : row) text += Join({" ", cell, " |"});
    text += "\n";
  }
  return text;
}

std::string HtmlTable(const Table& table) {
  std::string text = "<table>\n<tr>";
  for (const std::string& cell : table.header) text += Join({"<th>", EscapeXml(cell), "</th>"});
  text += "</tr>\n";
  for (const auto& row : table.rows) {
    text += "<tr>";
    for (const std::string& cell : row) {
      // The class is defined in the page's style in Report.cpp.
      const bool faint = cell.ends_with("not shown");
      text += Join({faint ? "<td class=\"faint\">" : "<td>", EscapeXml(cell), "</td>"});
    }
    text += "</tr>\n";
  }
  return text + "</table>\n";
}

// For 45 minutes the money measures are at 10, 30 and 45; for 30 at 10 and 30; for 5 at 5 alone.
// With no minutes only the milestones are left.
std::vector<Measure> Measures(int minutes) {
  std::vector<Measure> measures;
  for (int minute : {10, 30, 60}) {
    if (minute <= minutes) measures.push_back({Join({"earned by minute ", std::to_string(minute)}), minute});
  }
  // The last minute is added unless the loop already ended on it, which would give the same
  // measure twice.
  if (minutes > 0 && (measures.empty() || measures.back().minute != minutes)) {
    measures.push_back({Join({"earned by minute ", std::to_string(minutes)}), minutes});
  }
  for (MilestoneKind kind : kAllMilestones) measures.push_back({Join({MilestoneName(kind), " (m:ss)"}), 0, kind});
  return measures;
}

Table MilestoneTable(const std::vector<TuningResult>& results) {
  Table table{"Milestones",
              "The game time (minutes:seconds) at the end of the first frame at which each holds, over the games that "
              "reached it; the interval is the bootstrap 95 % interval of the median.",
              {"milestone", "tuning", "games that reached it", "median", "95 % interval", "10th percentile", "90th percentile"},
              {}};
  // The index is shared: milestones[k] of each result must be the summary of the k-th kind, and an
  // unsummarised result has none to read.
  for (std::size_t k = 0; k < kAllMilestones.size(); ++k) {
    for (const TuningResult& result : results) {
      const MilestoneSummary& m = result.milestones[k];
      // With no game that reached the milestone there is no time to show, so each time in the row
      // becomes a dash.
      auto cell = [&](double value) { return m.reached > 0 ? Clock(value) : std::string("—"); };
      table.rows.push_back({MilestoneName(m.kind), result.label, Join({std::to_string(m.reached), "/", std::to_string(m.games)}),
                            cell(m.median.value),
                            m.reached > 0 ? Join({cell(m.median.interval.low), " to ", cell(m.median.interval.high)}) : "—",
                            cell(m.seconds.p10), cell(m.seconds.p90)});
    }
  }
  return table;
}

Table ComparisonTable(const TuningResult& base, const TuningResult& other, int minutes) {
  Table table{Join({"Comparison: ", other.label, " less ", base.label}),
              "The median of the differences seed by seed (over the seeds both played and both reached the measure in), "
              "with its bootstrap 95 % interval; \"not shown\" where the interval holds 0: these games show no difference.",
              {"measure", Join({base.label, " (median)"}), Join({other.label, " (median)"}), "difference [95 % interval]",
               "pairs"},
              {}};
  // The two medians cover each tuning's own games, the difference only the pairs, so one need not
  // be the other two subtracted. With 10, 20, 60 against 15, 40, 62 the medians are 20 and 40, but
  // the differences 5, 20, 2 have the median 5.
  for (const Measure& measure : Measures(minutes)) {
    std::vector<double> a, b;
    AddPairs(measure, base, other, a, b);
    const Difference d = PairedDifference(a, b);
    table.rows.push_back({measure.name, MedianText(measure, ValuesOf(measure, base)), MedianText(measure, ValuesOf(measure, other)),
                          DifferenceText(measure, d, a.size()), std::to_string(a.size())});
  }
  return table;
}

// Every result must carry a value for member m. A pool holds the same seed once for each point
// that played it, so its seeds need not ascend and it must not go to AddPairs.
std::vector<TuningResult> PooledByValue(const std::vector<TuningResult>& results, std::size_t m) {
  std::vector<TuningResult> pooled;
  for (const std::string& value : MemberValues(results, m)) {
    TuningResult pool;
    for (const TuningResult& result : results) {
      if (result.sweep[m].second != value) continue;
      pool.label = Join({result.sweep[m].first, "=", value});
      pool.incomeMaxLevel = result.incomeMaxLevel;
      // Seeds, games and events grow together, so that one index still means one game in all
      // three.
      pool.seeds.insert(pool.seeds.end(), result.seeds.begin(), result.seeds.end());
      pool.games.insert(pool.games.end(), result.games.begin(), result.games.end());
      pool.events.insert(pool.events.end(), result.events.begin(), result.events.end());
    }
    // Percentiles of several points cannot be combined into those of the whole, so they are worked
    // out again from the pooled games.
    Summarise(pool);
    pooled.push_back(std::move(pool));
  }
  return pooled;
}

std::vector<Table> SensitivityTables(const std::vector<std::string>& members, const std::vector<TuningResult>& results,
                                     int minutes) {
  std::vector<Table> tables;
  const std::vector<Measure> measures = Measures(minutes);
  for (std::size_t m = 0; m < members.size(); ++m) {
    // The first value is the base of the table, so there must be at least one point.
    const std::vector<std::string> values = MemberValues(results, m);
    Table table{Join({"Sensitivity: ", members[m]}),
                Join({"The median over the games at each value (every point of the other members), and below it the "
                      "median difference from the games at ", members[m], "=", values.front(),
                      " with the same seed and the same values of the other members, with its bootstrap 95 % interval "
                      "(\"not shown\" where it holds 0)."}),
                {"value", "games"},
                {}};
    for (const Measure& measure : measures) table.header.push_back(measure.name);
    for (const std::string& value : values) {
      std::size_t games = 0;
      for (const TuningResult& result : results) {
        if (result.sweep[m].second == value) games += result.games.size();
      }
      // Both rows begin with two cells, for the value and games columns; each measure then adds
      // one cell to each, which keeps them in line with the header.
      std::vector<std::string> medians{value, std::to_string(games)};
      std::vector<std::string> differences{Join({"vs ", values.front()}), ""};
      for (const Measure& measure : measures) {
        std::vector<double> all, a, b;
        for (const TuningResult& result : results) {
          if (result.sweep[m].second != value) continue;
          const auto own = ValuesOf(measure, result);
          all.insert(all.end(), own.begin(), own.end());
          // Pairs are made point by point, so only member m differs within a pair. With two
          // members of two values and 20 seeds, the second value covers two points and can gather
          // 40 pairs.
          if (const TuningResult* first = Counterpart(results, result, m, values.front())) AddPairs(measure, *first, result, a, b);
        }
        medians.push_back(MedianText(measure, all));
        differences.push_back(value == values.front() ? "" : DifferenceText(measure, PairedDifference(a, b), a.size()));
      }
      table.rows.push_back(std::move(medians));
      // The first value would be compared with itself, so its row of differences is left out.
      if (value != values.front()) table.rows.push_back(std::move(differences));
    }
    tables.push_back(std::move(table));
  }
  return tables;
}

Table PaybackTable(const std::vector<TuningResult>& results) {
  Table table{"Spending and payback by upgrade",
              "Purchases and money spent a game (medians over the games); the payback of a purchase is its cost over the "
              "rise of the income a second, the two minutes after it against the two minutes before (an estimate: sales "
              "come in lumps); the median over the purchases whose income rose, and how many did.",
              {"upgrade", "tuning", "purchases a game", "spent a game", "median payback (m:ss)", "purchases that paid back"},
              {}};
  // One row for each upgrade and tuning, with the tunings of an upgrade next to each other so they
  // can be compared.
  for (UpgradeTypes type : column::kSpendingTypes) {
    for (const TuningResult& result : results) {
      std::vector<double> counts, spent, paybacks;
      std::size_t purchases = 0;
      for (const EventLog& events : result.events) {
        double sum = 0.0;
        // A game without such a purchase counts as 0 and 0 spent, so the medians are over all the
        // games, not just the buyers.
        counts.push_back(static_cast<double>(Count(events, type, &sum)));
        spent.push_back(sum);
        for (const GameEvent& event : events) {
          if (event.event != "purchase" || event.what != UpgradeTypesName(type)) continue;
          ++purchases;
          // A purchase without a payback counts only in the total: three paybacks among five
          // purchases read "3/5", and the median is over the three.
          if (event.payback) paybacks.push_back(*event.payback);
        }
      }
      table.rows.push_back({UpgradeTypesName(type), result.label, Rounded(Quantile(counts, 0.5)), Rounded(Quantile(spent, 0.5)),
                            paybacks.empty() ? "—" : Clock(Quantile(paybacks, 0.5)),
                            Join({std::to_string(paybacks.size()), "/", std::to_string(purchases)})});
    }
  }
  return table;
}

// Gives row indices, one less than the minutes: 45 minutes step by 10 to rows 9, 19, 29, 39 and
// then 44; 12 step by 5 to rows 4, 9 and 11; fewer than 10 give each row.
std::vector<std::size_t> TableMinutes(std::size_t count) {
  const std::size_t step = count >= 30 ? 10 : count >= 10 ? 5 : 1;
  std::vector<std::size_t> rows;
  for (std::size_t minute = step; minute <= count; minute += step) rows.push_back(minute - 1);
  // Adds the last minute when the steps do not land on it, so the end of the games is never left
  // out.
  if (count > 0 && (rows.empty() || rows.back() != count - 1)) rows.push_back(count - 1);
  return rows;
}

Table MoneyTable(const TuningResult& result) {
  Table table{Join({"Money by source and by upgrade: ", result.label}),
              "The money earned from each source and spent on each upgrade in each block of minutes: the median over the "
              "games of the block's sum.",
              {"minutes", "from sales", "from cracks"},
              {}};
  for (UpgradeTypes type : column::kSpendingTypes) table.header.push_back(Join({"on ", UpgradeTypesName(type)}));
  // Each block runs from `first` to `last`, both included, and the next starts right after, so no
  // minute is missed or counted twice. 12 minutes give the blocks 1-5, 6-10 and 11-12.
  std::size_t first = 0;
  for (std::size_t last : TableMinutes(result.minutes.size())) {
    std::vector<std::string> row{first == last ? std::to_string(last + 1)
                                               : Join({std::to_string(first + 1), "-", std::to_string(last + 1)})};
    // The order must be that of the header: the two sources, then the upgrades.
    std::vector<std::size_t> columns{column::kSales, column::kCracks};
    for (UpgradeTypes type : column::kSpendingTypes) columns.push_back(column::Spent(type));
    for (std::size_t c : columns) {
      std::vector<double> sums;
      for (const GameTable& game : result.games) {
        // A game that ended inside the block is left out of it whole, as its part of a sum would
        // look like a poor block.
        if (game.size() <= last) continue;
        double sum = 0.0;
        for (std::size_t r = first; r <= last; ++r) sum += game[r][c];
        sums.push_back(sum);
      }
      row.push_back(Rounded(Quantile(sums, 0.5)));
    }
    table.rows.push_back(std::move(row));
    first = last + 1;
  }
  return table;
}

}  // namespace app
