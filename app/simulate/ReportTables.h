#pragma once
#include <string>
#include <vector>

#include "app/simulate/Report.h"

namespace app {

// A table of the report, written both as Markdown and as HTML.
struct Table {
  std::string title;
  std::string note;
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
};

std::string MarkdownTable(const Table& table);
std::string HtmlTable(const Table& table);

// Minutes and counts as whole numbers, money to a whole unit, fractions to two places.
std::string Rounded(double value);
// Game seconds as minutes and seconds: "1:02", "61:30".
std::string Clock(double seconds);

// A figure of each game that the report compares: the money earned by a minute, or the
// second of a milestone.
struct Measure {
  std::string name;
  int minute = 0;  // the money earned by the end of this minute, or
  MilestoneKind milestone = MilestoneKind::FirstMerge;  // with minute 0, this milestone's second
};

// Earned at minutes 10, 30 and 60 (those the games lasted to) and at the last, then each
// milestone.
std::vector<Measure> Measures(int minutes);

// Each milestone for each tuning: the games that reached it, the median second with its
// interval, the 10th and 90th percentiles.
Table MilestoneTable(const std::vector<TuningResult>& results);

// The second tuning less the first, measure by measure, paired by seed.
Table ComparisonTable(const TuningResult& base, const TuningResult& other, int minutes);

// For each member of a sweep, the games at each of its values (over every point of the
// other members) and their difference from those at its first value, paired by seed and by
// the other members' values.
std::vector<Table> SensitivityTables(const std::vector<std::string>& members, const std::vector<TuningResult>& results,
                                     int minutes);

// For each upgrade and tuning: purchases and spending a game, and the median payback.
Table PaybackTable(const std::vector<TuningResult>& results);

// The money of each block of minutes from each source and on each upgrade.
Table MoneyTable(const TuningResult& result);

// Every tenth minute of a long run, every fifth of a shorter one, and the last minute: the
// rows of the curves' table, as indices.
std::vector<std::size_t> TableMinutes(std::size_t count);

// The games at each value of the member `m` of a sweep, pooled over the other members.
std::vector<TuningResult> PooledByValue(const std::vector<TuningResult>& results, std::size_t m);

}  // namespace app
