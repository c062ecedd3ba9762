#include "app/Options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <set>
#include <string_view>

namespace app {
namespace {

bool ParseInteger(const std::string& text, long long& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool ParseNumber(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// The longest run the command line asks for: a thousand game hours, in frames at the
// default step. A run that long already takes hours; anything larger is a slip that would
// never end.
constexpr long long kMaxRunFrames = 1000LL * 3600 * 60;
constexpr double kMaxRunSeconds = 1000.0 * 3600;

constexpr std::array<std::string_view, 13> kOptionNames{
    "--headless", "--frames", "--seconds", "--script", "--dump", "--autoplay", "--save-dir",
    "--seed",     "--dt",     "--screen",  "--screenshot", "--help", "-h"};

}  // namespace

bool OpensWindow(const Options& options) { return !options.headless && !options.script && !options.autoplay; }

std::string UsageText() {
  return "Usage: boilerworks [options]\n"
         "\n"
         "Without options the game opens in a 540 x 960 window and runs until it is closed;\n"
         "with --frames or --seconds the window closes after that long.\n"
         "\n"
         "Options:\n"
         "  --headless         run without a window, on a fixed step\n"
         "  --frames N         run N frames, then stop\n"
         "  --seconds S        run S seconds of game time, then stop\n"
         "  --script FILE      run a JSON-lines script of inputs and checks ('-': standard input)\n"
         "  --dump             print the game state as one JSON object at the end\n"
         "  --autoplay         a built-in player plays for --seconds or --frames, printing one\n"
         "                     JSON line per game minute and a summary line\n"
         "  --save-dir DIR     keep the save store in DIR (created when missing); headless runs\n"
         "                     without it use an empty in-memory store\n"
         "  --seed N           seed of the random generator (default 1)\n"
         "  --dt S             fixed step of headless runs in seconds (default 1/60)\n"
         "  --screen WxH       screen size in pixels (default 540x960)\n"
         "  --screenshot FILE  window runs: write the last drawn frame to FILE as a PNG at the end\n"
         "  --help             print this text\n"
         "\n"
         "Exit codes: 0 done; 1 a script expectation failed; 2 bad options, a bad script line\n"
         "or bad tuning files; 3 the window or its drawing cannot be set up.\n";
}

bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
  std::set<std::string> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (std::find(kOptionNames.begin(), kOptionNames.end(), a) == kOptionNames.end()) {
      error = "unknown option '" + a + "'";
      return false;
    }
    // A second value would silently win over the first: say so instead.
    if (!given.insert(a == "-h" ? "--help" : a).second) {
      error = a + " is given twice";
      return false;
    }
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--dump") {
      out.dump = true;
    } else if (a == "--autoplay") {
      out.autoplay = true;
    } else if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--frames") {
      long long n;
      if (!value(v)) return false;
      if (!ParseInteger(v, n) || n < 0 || n > kMaxRunFrames) {
        error = "--frames needs a whole number of frames from 0 to " + std::to_string(kMaxRunFrames) + ", not '" + v + "'";
        return false;
      }
      out.frames = n;
    } else if (a == "--seconds") {
      double s;
      if (!value(v)) return false;
      if (!ParseNumber(v, s) || s < 0 || s > kMaxRunSeconds) {
        error = "--seconds needs a number of seconds from 0 to " + std::to_string(static_cast<long long>(kMaxRunSeconds)) +
                ", not '" + v + "'";
        return false;
      }
      out.seconds = s;
    } else if (a == "--script") {
      if (!value(v)) return false;
      out.script = v;
    } else if (a == "--save-dir") {
      if (!value(v)) return false;
      if (v.empty()) {
        error = "--save-dir needs a directory";
        return false;
      }
      out.saveDir = v;
    } else if (a == "--seed") {
      long long n;
      if (!value(v)) return false;
      if (!ParseInteger(v, n) || n < 0 || n > 0xFFFFFFFFLL) {
        error = "--seed needs a whole number from 0 to 4294967295, not '" + v + "'";
        return false;
      }
      out.seed = static_cast<std::uint32_t>(n);
    } else if (a == "--dt") {
      double s;
      if (!value(v)) return false;
      if (!ParseNumber(v, s) || s <= 0 || s > 1) {
        error = "--dt needs a step in seconds above 0 and at most 1, not '" + v + "'";
        return false;
      }
      out.dt = s;
    } else if (a == "--screenshot") {
      if (!value(v)) return false;
      if (v.empty()) {
        error = "--screenshot needs a file name";
        return false;
      }
      out.screenshot = v;
    } else if (a == "--screen") {
      if (!value(v)) return false;
      const auto x = v.find('x');
      long long w, h;
      if (x == std::string::npos || !ParseInteger(v.substr(0, x), w) || !ParseInteger(v.substr(x + 1), h) || w < 1 ||
          h < 1 || w > 16384 || h > 16384) {
        error = "--screen needs WIDTHxHEIGHT in pixels, for example 540x960, not '" + v + "'";
        return false;
      }
      out.screenWidth = static_cast<int>(w);
      out.screenHeight = static_cast<int>(h);
    }
  }
  if (out.seconds && *out.seconds / out.dt > static_cast<double>(kMaxRunFrames)) {
    error = "--seconds " + std::to_string(static_cast<long long>(*out.seconds)) + " at --dt " + std::to_string(out.dt) +
            " is more than " + std::to_string(kMaxRunFrames) + " frames";
    return false;
  }
  if (out.frames && out.seconds) {
    error = "--frames and --seconds cannot be used together";
    return false;
  }
  if (out.autoplay && out.script) {
    error = "--autoplay and --script cannot be used together";
    return false;
  }
  if (out.autoplay && !out.frames && !out.seconds) {
    error = "--autoplay needs --seconds S or --frames N";
    return false;
  }
  const bool windowed = OpensWindow(out);
  if (out.screenshot && !windowed) {
    error = "--screenshot is for window runs, not with --headless, --script or --autoplay";
    return false;
  }
  if (out.dump && windowed) {
    error = "--dump prints the state of a headless run: add --headless";
    return false;
  }
  return true;
}

}  // namespace app
