#include "app/simulate/GameTable.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

#include "app/simulate/Join.h"
#include "engine/text/FloatText.h"

namespace app {
namespace {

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
  std::string line;
  for (const std::string& name : ColumnNames()) {
    if (!line.empty()) line += ',';
    line += name;
  }
  return line;
}

// The fields of a line, split at its commas.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (auto comma = line.find(','); comma != std::string_view::npos; comma = line.find(',')) {
    fields.push_back(line.substr(0, comma));
    line.remove_prefix(comma + 1);
  }
  fields.push_back(line);
  return fields;
}

bool ReadRow(std::string_view line, MinuteRow& row) {
  const auto fields = Fields(line);
  if (fields.size() != column::kCount) return false;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (!engine::ParseDecimal(fields[i], row[i])) return false;
  }
  return true;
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
  return engine::ShortestText(static_cast<float>(value));
}

bool WriteGameTable(const std::string& path, const GameTable& table, std::string& error) {
  std::ofstream file(path, std::ios::trunc);
  if (!file) {
    error = Join({"cannot write '", path, "': ", Cause()});
    return false;
  }
  file << HeaderLine() << '\n';
  for (const MinuteRow& row : table) {
    std::string line;
    for (double value : row) {
      if (!line.empty()) line += ',';
      line += NumberText(value);
    }
    file << line << '\n';
  }
  file.close();
  if (!file) {
    error = Join({"cannot write '", path, "': ", Cause()});
    return false;
  }
  return true;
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
  GameTable rows;
  for (int number = 2; std::getline(file, line); ++number) {
    MinuteRow row{};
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
