#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "tests/app/window/ButtonColours.h"

namespace {

namespace fs = std::filesystem;
using window_test::ButtonRuns;
using window_test::Near;
using window_test::Rgb;

// A frame read back from a PNG, pixels from the top left.
class Picture {
 public:
  explicit Picture(const std::string& path) {
    int channels = 0;
    data_ = stbi_load(path.c_str(), &width_, &height_, &channels, 3);
  }
  ~Picture() { stbi_image_free(data_); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool loaded() const { return data_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  Rgb at(int x, int y) const {
    const unsigned char* p = data_ + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + x) * 3;
    return {p[0], p[1], p[2]};
  }

 private:
  unsigned char* data_ = nullptr;
  int width_ = 0, height_ = 0;
};

int Distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// The money panel's gold edge and its dark inside (over the sky).
const Rgb kGold{242, 194, 51};

bool IsGold(Rgb c) { return Near(c, kGold, 30); }
bool IsDark(Rgb c) { return c.r + c.g + c.b < 200 && c.b < 90; }

class WindowRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("boilerworks-window-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  static bool HasVirtualDisplay() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

  // Runs the game, on a virtual display of `displaySize` when asked; returns the exit code.
  // The software GL driver of the virtual display leaks at exit and is unloaded before a
  // sanitizer build reports, so its leaks cannot be suppressed by name: window runs skip the leak
  // check (the engine's own teardown is checked by every headless test).
  // OpenAL's sound backends are `soundDrivers` (its null device unless a test asks).
  int Run(const std::string& args, bool onDisplay, const std::string& soundDrivers = "null",
          const std::string& displaySize = "1280x1024") {
    const std::string display =
        onDisplay ? "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" xvfb-run -a -s \"-screen 0 " + displaySize + "x24\" "
                  : "";
    const std::string command = "ALSOFT_DRIVERS=" + soundDrivers + " " + display + std::string(BOILERWORKS_BINARY) +
                                " " + args + " 2>" + (dir_ / "stderr.txt").string();
    const int status = std::system(command.c_str());
    std::ifstream err(dir_ / "stderr.txt");
    stderr_.assign(std::istreambuf_iterator<char>(err), {});
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir_;
  std::string stderr_;
};

// Two seconds of a first game in the default window: what a player sees once the upgrade
// panel has slid in.
TEST_F(WindowRunTest, TheFirstScreenShowsTheTankThePanelsAndTheButtons) {
  if (!HasVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed, so there is no display to open a window on";
  const fs::path shot = dir_ / "shot.png";
  ASSERT_EQ(Run("--frames 120 --save-dir " + (dir_ / "save").string() + " --screenshot " + shot.string(), true), 0)
      << stderr_;
  EXPECT_TRUE(fs::exists(dir_ / "save" / "boilerworks.db")) << "the run plays on the given save directory";
  const Picture p(shot.string());
  ASSERT_TRUE(p.loaded()) << "the screenshot is not a PNG";
  ASSERT_EQ(p.width(), 540);
  ASSERT_EQ(p.height(), 960);

  // The upgrade buttons stand side by side across the bottom (a fresh game hides Merge).
  int bestRow = 0, mostRuns = 0;
  for (int y = 760; y < 940; y += 4) {
    const int runs = ButtonRuns(p, y, 30);
    if (runs > mostRuns) mostRuns = runs, bestRow = y;
  }
  EXPECT_GE(mostRuns, 4) << "buttons found at row " << bestRow;
  // Higher up, the leftmost button's column shows only the sky (the steel of the tank in
  // the middle is grey like a disabled button, so the tank's columns prove nothing).
  for (int y = 0; y < 700; y += 10) EXPECT_EQ(ButtonRuns(p, y, 30, 0, 110), 0) << "button colours high up, row " << y;

  // The money panel at the top: dark inside, gold edges left and right of it.
  bool goldLeft = false, goldRight = false, darkInside = false;
  for (int y = 35; y < 80; ++y) {
    for (int x = 120; x < 230; ++x) goldLeft = goldLeft || IsGold(p.at(x, y));
    for (int x = 340; x < 420; ++x) goldRight = goldRight || IsGold(p.at(x, y));
    for (int x = 310; x < 350; ++x) darkInside = darkInside || IsDark(p.at(x, y));
  }
  EXPECT_TRUE(goldLeft);
  EXPECT_TRUE(goldRight);
  EXPECT_TRUE(darkInside);

  // The tank fills the middle of the screen: unlike the sky beside it on the same rows. The
  // steel is see-through, and how much water shows depends on how long the frames took, so
  // the bound is what the half-transparent steel alone gives over the sky.
  for (int y : {300, 400, 480}) {
    EXPECT_GT(Distance(p.at(270, y), p.at(4, y)), 40) << "row " << y;
    EXPECT_GT(Distance(p.at(220, y), p.at(535, y)), 40) << "row " << y;
  }
}

// On a laptop's 1366 x 768 display the default window is scaled down to fit, 9:16 kept, so
// that the whole of it, the upgrade buttons included, is on the screen; --screen still sets
// the size exactly, whatever the display.
TEST_F(WindowRunTest, TheWindowFitsTheDisplayUnlessItsSizeIsGiven) {
  if (!HasVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed, so there is no display to open a window on";
  struct Case {
    const char* screen;  // the --screen option, or empty
    int width, height;
    int frames;  // long enough for the upgrade panel to slide in where the buttons are looked for
  };
  for (const Case& c : {Case{"", 405, 720, 90}, Case{"443x960", 443, 960, 2}}) {
    SCOPED_TRACE(std::string("--screen ") + c.screen);
    const fs::path shot = dir_ / "shot.png";
    const std::string screen = *c.screen ? std::string(" --screen ") + c.screen : "";
    ASSERT_EQ(Run("--frames " + std::to_string(c.frames) + " --save-dir " + (dir_ / "save").string() + screen +
                      " --screenshot " + shot.string(),
                  true, "null", "1366x768"),
              0)
        << stderr_;
    const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height) + " pixels";
    EXPECT_NE(stderr_.find("Window: " + size), std::string::npos) << stderr_;
    EXPECT_EQ(stderr_.find("fitted to a work area of 1366 x 768") != std::string::npos, !*c.screen) << stderr_;
    const Picture p(shot.string());
    ASSERT_TRUE(p.loaded()) << "the screenshot is not a PNG";
    ASSERT_EQ(p.width(), c.width);
    ASSERT_EQ(p.height(), c.height);
    if (*c.screen) continue;  // larger than the display, as asked
    // The row of buttons (four while Merge is hidden) ends above the frame's bottom edge.
    const window_test::ButtonRow row = window_test::FindButtonRow(p, 4);
    ASSERT_TRUE(row.found()) << "no row of upgrade buttons";
    EXPECT_GT(row.top, c.height * 3 / 4) << "the buttons stand along the bottom";
    EXPECT_LT(row.bottom, c.height - 4) << "the buttons are cut off at the bottom";
  }
}

// The sound libraries' own complaints while they look for a device (ALSA's, on a machine
// without a sound card) stay off the terminal: every line there is one of the game's log.
TEST_F(WindowRunTest, EveryLineOnStandardErrorIsTheGamesOwnWhicheverSoundDeviceOpens) {
  if (!HasVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed, so there is no display to open a window on";
  ASSERT_EQ(Run("--frames 3 --save-dir " + (dir_ / "save").string(), true, "alsa,oss"), 0) << stderr_;
  std::istringstream lines(stderr_);
  int sound = 0;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_EQ(line.rfind("[Info] ", 0), 0u) << "not a line of the game's: " << line;
    if (line.find("Sound") != std::string::npos) ++sound;
  }
  EXPECT_LE(sound, 1) << stderr_;
}

TEST_F(WindowRunTest, AScreenshotNeedsTheWindow) {
  EXPECT_EQ(Run("--headless --frames 1 --screenshot " + (dir_ / "x.png").string(), false), 2);
  EXPECT_NE(stderr_.find("--screenshot is for window runs"), std::string::npos) << stderr_;
  EXPECT_FALSE(fs::exists(dir_ / "x.png"));
}

}  // namespace
