/*
 * Turns a game's rows into CSV text and back. The column names sit in one array built on first
 * use, and the header made from them serves both writing and reading, so a file with other columns
 * is refused instead of being read into the wrong ones. Writing builds the full text in memory and
 * hands it to WriteWhole; reading takes each row from its right end.
 */
#include "app/simulate/GameTable.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "app/simulate/Join.h"
#include "engine/text/FloatText.h"

namespace app {
namespace {

// Places each name by its column index, not by order of writing, so a column added without a name
// here leaves an empty field in the header.
std::array<std::string, column::kCount> MakeNames() {
  std::array<std::string, column::kCount> names;
  names[column::kMinute] = "minute";
  names[column::kBalance] = "balance";
  names[column::kEarned] = "earned";
  names[column::kIncome] = "income";
  for (int level = 1; level <= static_cast<int>(column::kWelderLevels); ++level) {
    names[column::Welders(level)] = Join({"welders", std::to_string(level)});
  }
  names[column::kRoutes] = "routes";
  for (UpgradeTypes type : kAllUpgradeTypes) names[column::Upgrade(type)] = UpgradeTypesName(type);
  names[column::kCracksWelded] = "cracksWelded";
  names[column::kFillRate] = "fillRate";
  names[column::kSales] = "sales";
  names[column::kCracks] = "cracks";
  for (UpgradeTypes type : column::kSpendingTypes) names[column::Spent(type)] = Join({"spent", UpgradeTypesName(type)});
  return names;
}

std::string HeaderLine() {
  std::string line = "seed,player,tuning";
  for (const std::string& name : ColumnNames()) {
    line += ',';
    line += name;
  }
  return line;
}

// The row's numbers: the fields after the labels, which are the last kCount fields (the
// labels may hold quoted commas, the numbers never do).
bool ReadRow(std::string_view line, MinuteRow& row) {
  // Cuts fields off the right end, the last column first: with three columns,
  // "7,greedy,base,1,20,5" gives 5, 20 and 1 and leaves "7,greedy,base". A failure midway leaves
  // the row partly filled, so the caller drops it.
  for (std::size_t i = column::kCount; i-- > 0;) {
    const auto comma = line.rfind(',');
    if (comma == std::string_view::npos) return false;
    if (!engine::ParseDecimal(line.substr(comma + 1), row[i])) return false;
    line = line.substr(0, comma);
  }
  // What is left is the seed and the two names.
  return line.find(',') != std::string_view::npos;
}

std::string Cause() { return std::strerror(errno); }

}  // namespace

const std::array<std::string, column::kCount>& ColumnNames() {
  static const std::array<std::string, column::kCount> names = MakeNames();
  return names;
}

std::string NumberText(double value) {
  // Whole numbers up to 2^53 are exact in a double; "1e+06" would hide a count in plain sight.
  if (std::isfinite(value) && value == std::floor(value) && std::abs(value) < 9007199254740992.0) {
    return std::to_string(static_cast<long long>(value));
  }
  // A value that came from a float, such as 0.1f widened to a double, is cut back to float so that
  // it prints as 0.1, without the digits the widening shows.
  return engine::ShortestText(static_cast<float>(value));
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

bool WriteWhole(const std::string& path, const std::string& text, std::string& error) {
  const std::string part = path + ".part";
  std::ofstream file(part, std::ios::trunc);
  if (file) file << text;
  // Closing flushes what the stream still buffers, so a full disk may show up here first; it has
  // to come before the test and the rename.
  if (file) file.close();
  if (!file || std::rename(part.c_str(), path.c_str()) != 0) {
    // The cause is taken before the remove below, which can set errno itself.
    error = Join({"cannot write '", path, "': ", Cause()});
    std::remove(part.c_str());
    return false;
  }
  return true;
}

bool WriteGameTable(const std::string& path, const GameLabels& labels, const GameTable& table, std::string& error) {
  std::string text = HeaderLine() + '\n';
  const std::string label = Join({std::to_string(labels.seed), ",", CsvField(labels.player), ",", CsvField(labels.tuning)});
  for (const MinuteRow& row : table) {
    text += label;
    for (double value : row) {
      text += ',';
      text += NumberText(value);
    }
    text += '\n';
  }
  return WriteWhole(path, text, error);
}

bool ReadGameTable(const std::string& path, GameTable& table, std::string& error) {
  std::ifstream file(path);
  if (!file) {
    error = Join({"cannot read '", path, "': ", Cause()});
    return false;
  }
  std::string line;
  if (!std::getline(file, line) || line != HeaderLine()) {
    error = Join({path, " line 1: not the header of a game table"});
    return false;
  }
  // Rows gather here, so a bad one further down leaves the caller's table as it was.
  GameTable rows;
  for (int number = 2; std::getline(file, line); ++number) {
    MinuteRow row{};
    // A blank line has no comma and is refused too.
    if (!ReadRow(line, row)) {
      error = Join({path, " line ", std::to_string(number), ": not a row of ", std::to_string(column::kCount), " numbers"});
      return false;
    }
    rows.push_back(row);
  }
  table = std::move(rows);
  return true;
}

}  // namespace app
