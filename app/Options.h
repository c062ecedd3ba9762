#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The command line of the boilerworks executable.
struct Options {
  bool headless = false;
  std::optional<long long> frames;
  std::optional<double> seconds;
  std::optional<std::string> script;  // a path, or "-" for standard input
  bool dump = false;
  bool autoplay = false;
  std::optional<std::string> saveDir;
  std::uint32_t seed = 1;
  double dt = 1.0 / 60.0;
  int screenWidth = 540;
  int screenHeight = 960;
  // Window runs: where to write the last drawn frame as a PNG when the run ends.
  std::optional<std::string> screenshot;
  bool help = false;
};

// Parses the arguments (without the program name). On a fault (an unknown option, one
// given twice, a bad value, options that do not go together) returns false and sets
// `error` to a message naming the option.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);

// A run opens the window unless it is headless, scripted or played by the built-in player.
bool OpensWindow(const Options& options);

std::string UsageText();

}  // namespace app
