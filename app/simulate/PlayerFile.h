#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "app/simulate/PlayerRules.h"

namespace app {

// The folder of the built-in players' files: assets/players beside the executable, or the
// source tree's.
std::string PlayersDirectory();

// The file --policy names: a built-in player's file, or the path as it stands.
std::string PlayerFilePath(const std::string& policy);

// Reads a player file: a JSON object whose members (every one may be left out, to keep the
// greedy player's) are
//   "about"             text
//   "decideEveryTurns"  1 to 3600: it sells and buys on every this many turns
//   "sellAtFill"        0 to 1: it sells when Sell is lit and the tank is this full
//   "tapEveryTurns"     0 to 3600: it taps the toughest crack on every this many turns
//   "buy"               "cheapest" or "inOrder"
//   "upgrades"          AddWelder, AddRoute and Income, any of them once, in its order
//   "merge"             "never", "withOthers" (with "cheapest" only) or "atOnce"
//   "sessions"          {"playSeconds": above 0, "awaySeconds": 0 or more}
// False, with `error` naming the file and the member, for a file that cannot be read, is not
// such an object or has a member that is unknown or out of range.
bool ReadPlayerFile(const std::string& path, PlayerRules& rules, std::string& error);

// The rules as a player file gives them (without "about" when it is empty).
nlohmann::ordered_json PlayerJson(const PlayerRules& rules);

}  // namespace app
