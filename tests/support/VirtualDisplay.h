#pragma once
// For test programs that draw with GL and so need a display. Without one, the program runs
// itself again on a virtual display (xvfb-run: an X server in memory, software GL through
// Mesa) with the same arguments, its gtest filter among them, and kInnerRun set, and exits
// as that run does. Without xvfb-run it runs its tests where it is, and they skip.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace display {

// Set in the run on the virtual display.
inline constexpr const char* kInnerRun = "BOILERWORKS_ON_VIRTUAL_DISPLAY";

inline bool HasDisplay() {
  const char* name = std::getenv("DISPLAY");
  return name && *name;
}

inline bool HasVirtualDisplay() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

inline std::string ShellQuoted(const std::string& text) {
  std::string quoted(1, '\'');
  for (char c : text) {
    if (c == '\'') {
      quoted.append("'\\''");
    } else {
      quoted.push_back(c);
    }
  }
  quoted.push_back('\'');
  return quoted;
}

// The exit code of this program run again on a virtual display with `args`, or nothing when
// it is to run its tests here: it has a display, it is the inner run, or there is no xvfb-run.
// The software GL driver leaks at exit and is unloaded before a sanitizer build reports, so
// its leaks cannot be suppressed by name: the inner run skips the leak check (the engine's own
// teardown is checked by every headless test).
inline std::optional<int> RunOnVirtualDisplay(const std::vector<std::string>& args) {
  if (HasDisplay() || std::getenv(kInnerRun) || !HasVirtualDisplay()) return std::nullopt;
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  // Appended piece by piece: GCC 12 at -O3 warns falsely about "literal" + std::string.
  std::string command(kInnerRun);
  command.append("=1 ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" xvfb-run -a -s \"-screen 0 1280x1024x24\" ")
      .append(ShellQuoted(self.string()));
  for (const std::string& arg : args) command.append(1, ' ').append(ShellQuoted(arg));
  std::fflush(stdout);
  const int status = std::system(command.c_str());
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  std::fprintf(stderr, "the run on the virtual display did not finish (wait status %d)\n", status);
  return 1;
}

// The main of a test program that draws: its tests run on a display, the virtual one when
// there is none (listing them needs none).
inline int RunTestsOnADisplay(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  ::testing::InitGoogleTest(&argc, argv);
  if (!GTEST_FLAG_GET(list_tests)) {
    if (const auto code = RunOnVirtualDisplay(args)) return *code;
  }
  return RUN_ALL_TESTS();
}

}  // namespace display
