// The built-in player: a line per game minute and a summary, through the real executable.
#include "tests/support/DriverFixture.h"

namespace {

// Two game minutes give two minute lines, then the summary, then the state that --dump adds: four
// lines in that order, which the indexes below rely on.
TEST_F(DriverTest, AutoplayReportsEachMinuteAndSumsUpARunThatSellsWeldsAndBuys) {
  const RunResult r = Run("--headless --seconds 120 --autoplay --save-dir " + Path("save") + " --dump");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto lines = r.dumps();
  ASSERT_EQ(lines.size(), 4u) << r.out;
  for (int minute = 1; minute <= 2; ++minute) {
    const Json& line = lines[minute - 1];
    EXPECT_EQ(line["minute"], minute);
    EXPECT_NEAR(line["time"].get<double>(), 60.0 * minute, 1e-3);
    for (const char* member : {"balance", "earned", "welders", "routes", "upgrades", "cracksWelded"}) {
      EXPECT_TRUE(line.contains(member)) << member;
    }
  }
  // The earned figure is a running total, so the second minute must exceed the first, not merely
  // be positive.
  EXPECT_GT(lines[1]["earned"].get<double>(), lines[0]["earned"].get<double>());

  const Json& summary = lines[2]["summary"];
  const Json& state = lines[3];
  EXPECT_NEAR(summary["time"].get<double>(), 120.0, 1e-3);
  EXPECT_GT(summary["cracksWelded"].get<int>(), 0);
  EXPECT_GT(summary["purchases"]["Sell"].get<int>(), 0) << "the player sells full tanks";
  EXPECT_EQ(summary["purchases"], summary["upgrades"]) << "from a fresh save every level was bought in this run";
  EXPECT_NEAR(summary["earned"].get<double>() - summary["spent"].get<double>(), summary["balance"].get<double>(), 0.05)
      << "from a balance of 0";
  EXPECT_NEAR(summary["balance"].get<double>(), state["money"]["balance"].get<double>(), 1e-3);
  EXPECT_EQ(summary["routes"], state["routes"].size());
  int welders = 0;
  // The summary holds welders as counts in groups while the state lists them one by one, so the
  // sum of the counts must equal the length of the list.
  for (const Json& n : summary["welders"]) welders += n.get<int>();
  EXPECT_EQ(welders, static_cast<int>(state["welders"].size()));
  EXPECT_EQ(state["store"]["Sell"], summary["upgrades"]["Sell"]) << "the player's purchases are saved";
}

// Two runs with the same seed must print identical text, and option mistakes must end with code 2
// and a message on the error stream. At 60 frames a second, 600 frames are ten seconds.
TEST_F(DriverTest, AutoplayIsRepeatableAndNeedsARunLengthOfItsOwn) {
  const RunResult a = Run("--headless --frames 600 --autoplay --seed 7");
  const RunResult b = Run("--headless --frames 600 --autoplay --seed 7");
  ASSERT_EQ(a.code, 0) << a.err;
  ASSERT_EQ(a.dumps().size(), 1u) << "ten seconds hold no full minute: the summary alone";
  EXPECT_EQ(a.out, b.out) << "the same seed plays the same game";

  const std::pair<const char*, const char*> bad[] = {
      {"--headless --autoplay", "--autoplay needs --seconds S or --frames N"},
      {"--headless --autoplay --seconds 5 --script -", "--autoplay and --script cannot be used together"},
  };
  for (const auto& [args, message] : bad) {
    const RunResult r = Run(args);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_NE(r.err.find(message), std::string::npos) << args << ": " << r.err;
  }
}

// Seed 3 once earned nothing from minute 10 to 20, behind a crack under the buttons that
// neither a tap nor a welder reached. With both streams on one terminal, the report lines
// stay whole among the log's lines.
TEST_F(DriverTest, AutoplayEarnsInEveryTenMinutesAndItsLinesStayWholeBesideTheLog) {
  // 1800 seconds are 30 game minutes. The output holds log lines and report lines mixed, so the
  // loop below has to tell them apart.
  const RunResult r = Run("--headless --seconds 1800 --autoplay --seed 3", "", true);
  ASSERT_EQ(r.code, 0) << r.out;
  // The leading zero makes the index equal the minute: earned[10] is the total at minute 10. With
  // 30 minute lines the list has 31 entries.
  std::vector<double> earned{0.0};
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("[Info] ", 0) == 0) continue;
    // Parsing with exceptions off returns a discarded value for bad text, so the assertion can
    // show the broken line. Any line without the [Info] prefix must be JSON, so a log line of
    // another level fails here too.
    const Json parsed = Json::parse(line, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << "a broken line: " << line;
    if (parsed.contains("minute")) earned.push_back(parsed["earned"].get<double>());
  }
  ASSERT_EQ(earned.size(), 31u);
  // Compares minutes 0 to 10, 10 to 20 and 20 to 30. The bound is written as a sum so that the
  // unsigned size is never subtracted from.
  for (std::size_t from = 0; from + 10 < earned.size(); from += 10) {
    EXPECT_GT(earned[from + 10], earned[from]) << "nothing earned from minute " << from << " to " << from + 10;
  }
}

}  // namespace
