// The --stats line: the nearest-rank percentiles, the line's shape, and runs of every kind
// printing it last, after whatever they printed without it.
#include <cstdlib>
#include <string>
#include <vector>

#include "app/FrameStats.h"
#include "tests/support/DriverFixture.h"

namespace {

TEST(FrameStatsTest, PercentilesAreByNearestRank) {
  std::vector<double> hundred, twoHundred;
  for (int i = 1; i <= 100; ++i) hundred.push_back(101 - i);  // given out of order
  for (int i = 1; i <= 200; ++i) twoHundred.push_back(i);
  const struct {
    std::vector<double> values;
    int p;
    double want;
  } cases[] = {
      {{}, 50, 0.0},
      {{7}, 50, 7},
      {{7}, 100, 7},
      // The lower of two middles: the rank is ceil(50 % of 2) = 1, not an average.
      {{2, 1}, 50, 1},
      {{3, 1, 2}, 50, 2},
      {{3, 1, 2}, 95, 3},
      // Whole-number ranks: 95 % of 100 values is the 95th, not the 96th.
      {hundred, 50, 50},
      {hundred, 95, 95},
      {hundred, 99, 99},
      {hundred, 100, 100},
      {twoHundred, 99, 198},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 95, 10},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 50, 5},
  };
  for (const auto& c : cases) {
    std::vector<double> values = c.values;
    EXPECT_EQ(app::FrameStats::Percentile(values, c.p), c.want) << c.values.size() << " values, p" << c.p;
  }
}

TEST(FrameStatsTest, TheLineNamesEveryFigureInOrderInMillisecondsToTheMicrosecond) {
  app::FrameStats stats;
  EXPECT_EQ(stats.Line(), R"({"stats":{"frames":0,"update":{"median":0.0,"p95":0.0,"p99":0.0,"worst":0.0},)"
                          R"("draw":{"median":0.0,"p95":0.0,"p99":0.0,"worst":0.0},"drawCalls":{"median":0,"worst":0}}})");
  stats.Reserve(4);
  stats.Add({.updateMs = 4.0, .drawMs = 0.5}, 9);
  stats.Add({.updateMs = 2.0004, .drawMs = 0.5}, 3);
  stats.Add({.updateMs = 1.23456, .drawMs = 0.5}, 5);
  stats.Add({.updateMs = 3.0, .drawMs = 1.25}, 4);
  EXPECT_EQ(stats.frames(), 4);
  EXPECT_EQ(stats.Line(), R"({"stats":{"frames":4,"update":{"median":2.0,"p95":4.0,"p99":4.0,"worst":4.0},)"
                          R"("draw":{"median":0.5,"p95":1.25,"p99":1.25,"worst":1.25},"drawCalls":{"median":4,"worst":9}}})");
}

using StatsRunTest = DriverTest;

// The members of a stats line, checked for what every run must show: the frames counted,
// the percentiles in order, and drawing only where there was a window.
void ExpectSaneStats(const Json& line, long long frames, bool drawn, const std::string& run) {
  ASSERT_TRUE(line.contains("stats")) << run << ": the last line is not the stats line: " << line;
  const Json& s = line["stats"];
  EXPECT_EQ(s["frames"], frames) << run;
  for (const char* part : {"update", "draw"}) {
    const Json& t = s[part];
    const double median = t["median"], p95 = t["p95"], p99 = t["p99"], worst = t["worst"];
    EXPECT_GE(median, 0.0) << run << " " << part;
    EXPECT_LE(median, p95) << run << " " << part;
    EXPECT_LE(p95, p99) << run << " " << part;
    EXPECT_LE(p99, worst) << run << " " << part;
  }
  if (frames > 0) {
    EXPECT_GT(s["update"]["worst"].get<double>(), 0.0) << run << ": every frame does some work";
  }
  const long long callsMedian = s["drawCalls"]["median"], callsWorst = s["drawCalls"]["worst"];
  EXPECT_LE(callsMedian, callsWorst) << run;
  if (drawn) {
    EXPECT_GT(s["draw"]["median"].get<double>(), 0.0) << run;
    EXPECT_GT(callsMedian, 0) << run;
  } else {
    EXPECT_EQ(s["draw"], Json::parse(R"({"median":0.0,"p95":0.0,"p99":0.0,"worst":0.0})")) << run;
    EXPECT_EQ(callsWorst, 0) << run;
  }
}

// Each kind of headless run prints the stats line last and, before it, exactly what it
// prints without --stats.
TEST_F(StatsRunTest, EveryHeadlessRunEndsWithTheStatsLineAfterItsUsualOutput) {
  const struct {
    std::string args;
    long long frames;
  } cases[] = {
      {"--headless --frames 30", 30},
      {"--headless --frames 30 --dump", 30},
      {"--headless --seconds 0.5 --dump", 30},
      {"--headless --seconds 1 --dt 0.1", 10},
      {"--autoplay --frames 30", 30},
      {"--headless --frames 0 --dump", 0},
  };
  for (const auto& c : cases) {
    const RunResult plain = Run(c.args);
    const RunResult with = Run(c.args + " --stats");
    ASSERT_EQ(plain.code, 0) << c.args << ": " << plain.err;
    ASSERT_EQ(with.code, 0) << c.args << ": " << with.err;
    ASSERT_FALSE(with.out.empty()) << c.args;
    ASSERT_EQ(with.out.back(), '\n') << c.args;
    const std::size_t lastLine = with.out.rfind('\n', with.out.size() - 2) + 1;  // npos + 1 is 0
    EXPECT_EQ(with.out.substr(0, lastLine), plain.out) << c.args << ": the rest of the output changed";
    ExpectSaneStats(Json::parse(with.out.substr(lastLine)), c.frames, false, c.args);
  }
}

// A script's stats come after its last dump and count the frames of every session; a
// script stopped by a failed expectation still reports the frames it ran.
TEST_F(StatsRunTest, AScriptPrintsTheStatsAtItsEnd) {
  const struct {
    std::string script;
    int code;
    long long frames;
    std::vector<std::string> labels;
  } cases[] = {
      {"{\"frames\": 5}\n{\"dump\": \"a\"}\n{\"restart\": true}\n{\"tap\": [270, 480]}\n{\"dump\": \"b\"}\n", 0, 7,
       {"a", "b"}},
      {"{\"frames\": 4}\n{\"dump\": \"a\"}\n{\"expect\": {\"frame\": 99}}\n{\"frames\": 10}\n", 1, 4, {"a"}},
  };
  for (const auto& c : cases) {
    const RunResult r = Run("--headless --stats", c.script);
    ASSERT_EQ(r.code, c.code) << c.script << r.err;
    const auto lines = r.dumps();
    ASSERT_EQ(lines.size(), c.labels.size() + 1) << r.out;
    for (std::size_t i = 0; i < c.labels.size(); ++i) EXPECT_EQ(lines[i]["label"], c.labels[i]) << r.out;
    ExpectSaneStats(lines.back(), c.frames, false, c.script);
  }
}

// A short window run on a virtual display: its frames are drawn, and the draw calls counted.
TEST_F(StatsRunTest, AWindowRunReportsItsDrawingAndDrawCalls) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "xvfb-run is not installed, so there is no display to open a window on";
  }
  // The virtual display's GL driver leaks at exit (see WindowRunTest): no leak check here.
  const std::string display = "ALSOFT_DRIVERS=null ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" xvfb-run -a -s "
                              "\"-screen 0 1280x1024x24\" ";
  std::string command = display;
  command += BOILERWORKS_BINARY;
  command += " --frames 20 --stats --save-dir ";
  command += Path("save");
  const RunResult r = RunCommand(command);
  if (r.code == 3 && r.err.find("this build has no window") != std::string::npos) {
    GTEST_SKIP() << "this build has no window";
  }
  ASSERT_EQ(r.code, 0) << r.err;
  const auto lines = r.dumps();
  ASSERT_EQ(lines.size(), 1u) << "the window run prints nothing but the stats line: " << r.out;
  ExpectSaneStats(lines[0], 20, true, "window");
}

}  // namespace
