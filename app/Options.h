#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app {

// The command line of the boilerworks executable.
struct Options {
  bool headless = false;
  std::optional<long long> frames{};
  std::optional<double> seconds{};
  std::optional<std::string> script{};  // a path, or "-" for standard input
  bool dump = false;
  // Print the frame times and draw calls of the run as one JSON line at its end.
  bool stats = false;
  bool autoplay = false;
  std::optional<std::string> saveDir{};
  std::uint32_t seed = 1;
  double dt = 1.0 / 60.0;
  // Seconds of time away played as the game starts, as on a player's return.
  std::optional<double> away{};
  int screenWidth = 540;
  int screenHeight = 960;
  // --screen was given: a window opens at exactly that size, else at the portrait size that
  // fits the display.
  bool screenGiven = false;
  // Window runs: where to write the last drawn frame as a PNG when the run ends.
  std::optional<std::string> screenshot{};
  // The scene to run: "boiler" (the game) or "kit" (the template kit's demo scene).
  std::string scene = "boiler";
  // --simulate: many games of the built-in players, one process each, written to --out as
  // tables and plots (not in the browser build, which cannot start processes).
  bool simulate = false;
  std::optional<long long> runs{};
  std::optional<std::string> policy{};   // greedy when not given
  std::optional<double> sellAt{};        // the player's sell threshold, a tank's fill from 0 to 1
  // --sessions M,N: the player plays M minutes, then is away N minutes, and again.
  std::optional<std::pair<double, double>> sessions{};
  std::optional<std::string> tuning{};   // the scene's own tuning folder when not given
  std::optional<std::string> compare{};  // a second tuning folder played with the same seeds
  std::optional<std::string> out{};
  // MEMBER=V1,V2,... each: the grid of tunings to play, one member of the tuning changed.
  std::vector<std::string> sweeps{};
  std::optional<long long> jobs{};  // games at once; as many as there are cores when not given
  // --shard K/N: the K-th of N shares of the games, by seed.
  std::optional<std::pair<int, int>> shard{};
  // --merge DIR...: one report from the folders of a run's shards.
  std::vector<std::string> merge{};
  bool force = false;  // --out may hold an earlier run, which is cleared first
  bool help = false;

  bool operator==(const Options&) const = default;
};

// Parses the arguments (without the program name). On a fault (an unknown option, one
// given twice, a bad value, options that do not go together) returns false and sets
// `error` to a message naming the option.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);

// A run opens the window unless it is headless, scripted, played by the built-in player or
// a simulation.
bool OpensWindow(const Options& options);

std::string UsageText();

// One option of the command line. ParseOptions reads the arguments by these rows, UsageText
// lists them in their order, and the errors about an option come from its row.
struct OptionRow {
  std::string_view name{};         // "--frames"
  std::string_view alias{};        // a second spelling ("-h"), or empty
  std::string_view placeholder{};  // the value's name in the usage text ("N"); empty: the option takes no value
  std::string_view help{};         // its text in the usage, lines separated by '\n'
  std::string_view needs{};        // what a bad value lacks: "--dt needs <needs>, not '0'"
  bool quotesBadValue = true;      // false where the only bad value is an empty one, which is not worth quoting
  bool repeatable = false;         // each giving adds a value
  bool takesList = false;          // takes every following argument up to the next option
  // Reads the value into the options (an option without a value ignores it); false when it is bad.
  bool (*read)(const std::string& value, Options& out) = nullptr;
};

// The options in the order the usage lists them.
std::span<const OptionRow> OptionTable();

}  // namespace app
