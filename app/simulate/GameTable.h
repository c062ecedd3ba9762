#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/UpgradeTypes.h"

namespace app {

// The figures of one game minute, as the columns of a game's table: the minute; the balance
// and the money earned so far at its end, and the money earned in it; the welders of each
// level; the routes; the level of each upgrade; the cracks welded so far; and the boiler's
// fill rate, the mean over the minute's frames of the share of the full fill speed that the
// leaking cracks leave (1: nothing leaks); then the minute's money by source (sales, welded
// cracks) and its spending on each upgrade that costs money.
namespace column {
inline constexpr std::size_t kMinute = 0;
inline constexpr std::size_t kBalance = 1;
inline constexpr std::size_t kEarned = 2;
inline constexpr std::size_t kIncome = 3;
// The welder levels a tuning can have (maxMergeLevel is at most 5): level L at kWelders + L - 1.
inline constexpr std::size_t kWelderLevels = 5;
inline constexpr std::size_t kWelders = 4;
inline constexpr std::size_t kRoutes = kWelders + kWelderLevels;
// One per upgrade type, in the order of kAllUpgradeTypes.
inline constexpr std::size_t kUpgrades = kRoutes + 1;
inline constexpr std::size_t kCracksWelded = kUpgrades + kAllUpgradeTypes.size();
inline constexpr std::size_t kFillRate = kCracksWelded + 1;
inline constexpr std::size_t kSales = kFillRate + 1;
inline constexpr std::size_t kCracks = kSales + 1;
// The upgrades that cost money, in the order of kAllUpgradeTypes: Sell pays instead.
inline constexpr std::array<UpgradeTypes, 4> kSpendingTypes{UpgradeTypes::AddWelder, UpgradeTypes::Merge,
                                                            UpgradeTypes::AddRoute, UpgradeTypes::Income};
inline constexpr std::size_t kSpent = kCracks + 1;
inline constexpr std::size_t kCount = kSpent + kSpendingTypes.size();

inline constexpr std::size_t Welders(int level) { return kWelders + static_cast<std::size_t>(level - 1); }
inline constexpr std::size_t Upgrade(UpgradeTypes type) { return kUpgrades + static_cast<std::size_t>(type); }
// Sell has no spending column.
inline constexpr std::size_t Spent(UpgradeTypes type) {
  const auto index = static_cast<std::size_t>(type);
  return kSpent + (type > UpgradeTypes::Sell ? index - 1 : index);
}
}  // namespace column

using MinuteRow = std::array<double, column::kCount>;
// A game's rows, one per game minute in order.
using GameTable = std::vector<MinuteRow>;

// The column names of the header line: minute, balance, earned, income, welders1 to
// welders5, routes, the upgrade types' names, cracksWelded, fillRate, sales, cracks, then
// spentAddWelder, spentMerge, spentAddRoute, spentIncome.
const std::array<std::string, column::kCount>& ColumnNames();

// A number as the tables write it: a whole number in plain digits, any other with the
// shortest digits that read back as the same float.
std::string NumberText(double value);

// What a game's rows are of: its seed, its player and its tuning, the first three columns of
// every row so that a row read alone says where it comes from.
struct GameLabels {
  std::uint32_t seed = 0;
  std::string player;
  std::string tuning;
};

// Writes the table as CSV, the header line first (seed, player, tuning, then the columns),
// whole or not at all (WriteWhole). False, with `error` naming the file, when it cannot be
// written.
bool WriteGameTable(const std::string& path, const GameLabels& labels, const GameTable& table, std::string& error);

// Reads a table that WriteGameTable wrote. False, with `error` naming the file and line,
// when it is missing or any line is not a row of these columns.
bool ReadGameTable(const std::string& path, GameTable& table, std::string& error);

// A field as CSV writes it: in quotes, with its quotes doubled, when it holds a comma, a
// quote or a line break.
std::string CsvField(const std::string& text);

// Writes the text into a file beside `path` and renames it over `path`, so that a reader
// never finds half a file. False, with `error` naming the file, when it cannot.
bool WriteWhole(const std::string& path, const std::string& text, std::string& error);

}  // namespace app
