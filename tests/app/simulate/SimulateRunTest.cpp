// The simulator as a designer runs it: a few short games through the executable, the files
// it writes and their columns, a second tuning compared with the first, and the faults that
// stop it before any game is played.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/support/CsvTable.h"
#include "tests/support/DriverFixture.h"

namespace {

// A file that cannot be opened gives an empty string, not an exception, so a missing output shows
// up as a failed search in the test that reads it.
std::string Read(const fs::path& path) {
  std::ifstream file(path);
  return {std::istreambuf_iterator<char>(file), {}};
}

using csvtable::Csv;
using csvtable::Number;
using csvtable::ReadCsv;

const std::vector<std::string> kGameColumns{"seed", "player", "tuning", "minute",   "balance",  "earned",   "income",   "welders1", "welders2",
                                            "welders3", "welders4", "welders5", "routes",   "AddWelder", "Merge",
                                            "AddRoute", "Sell",     "Income",   "cracksWelded", "fillRate",
                                            "sales",    "cracks",   "spentAddWelder", "spentMerge", "spentAddRoute",
                                            "spentIncome"};
// The plots of bands and median lines; welders.svg stacks its levels instead.
const char* const kPlots[] = {"balance.svg", "earned.svg", "income.svg", "routes.svg", "sources.svg"};

class SimulateRunTest : public DriverTest {
 protected:
  // The scene's tuning files in a folder of the test's, with one member of one file changed.
  std::string TuningWith(const std::string& name, const std::string& file, const std::string& member, const Json& value) {
    const fs::path folder = dir_ / name;
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(fs::path(BOILERWORKS_SOURCE_DIR) / "assets" / "tuning")) {
      // Fails if the target exists, so each call within a test needs a name of its own. The
      // originals are only read, and later changes go to the copy.
      fs::copy_file(entry.path(), folder / entry.path().filename());
    }
    Json record = Json::parse(Read(folder / file));
    record[member] = value;
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the executable is pointed at the folder.
    std::ofstream(folder / file) << record.dump(2);
    return folder.string();
  }
};

TEST_F(SimulateRunTest, WritesATablePerGameTheSummaryThePlotsAndTheIndex) {
  const RunResult r = Run("--simulate --runs 3 --seconds 120 --seed 2 --out " + Path("out"));
  ASSERT_EQ(r.code, 0) << r.err;
  const fs::path out = dir_ / "out";
  std::vector<Csv> games;
  for (int seed : {2, 3, 4}) {
    games.push_back(ReadCsv(out / "games" / ("seed-" + std::to_string(seed) + ".csv")));
    EXPECT_EQ(games.back().header, kGameColumns) << "seed " << seed;
    ASSERT_EQ(games.back().rows.size(), 2u) << "seed " << seed;
    EXPECT_EQ(games.back().rows[1].at("seed"), std::to_string(seed));
    EXPECT_EQ(games.back().rows[1].at("player"), "greedy");
    EXPECT_EQ(games.back().rows[1].at("tuning"), "scene");
    EXPECT_EQ(Number(games.back().rows[1], "minute"), 2.0);
    // The income of a minute is what was earned in it.
    EXPECT_NEAR(Number(games.back().rows[1], "income"),
                Number(games.back().rows[1], "earned") - Number(games.back().rows[0], "earned"), 0.01);
  }
  const Csv summary = ReadCsv(out / "summary.csv");
  ASSERT_EQ(summary.header.size(), 4 + 3 * (kGameColumns.size() - 4));
  EXPECT_EQ(summary.header[0], "player");
  EXPECT_EQ(summary.header[1], "tuning");
  EXPECT_EQ(summary.header[4], "balance_p10");
  EXPECT_EQ(summary.header.back(), "spentIncome_p90");
  ASSERT_EQ(summary.rows.size(), 2u);
  EXPECT_EQ(summary.rows[1].at("tuning"), "scene");
  EXPECT_EQ(Number(summary.rows[1], "games"), 3.0);
  // The median of three games is the middle one.
  std::vector<double> earned;
  for (const Csv& game : games) earned.push_back(Number(game.rows[1], "earned"));
  std::sort(earned.begin(), earned.end());
  EXPECT_NEAR(Number(summary.rows[1], "earned_median"), earned[1], 0.01);
  EXPECT_NEAR(Number(summary.rows[1], "earned_p10"), earned[0] + 0.2 * (earned[1] - earned[0]), 0.01);

  const std::string index = Read(out / "index.html");
  for (const char* plot : kPlots) {
    const std::string svg = Read(out / plot);
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u) << plot;
    EXPECT_NE(svg.find("<polygon"), std::string::npos) << plot << " has no band";
    EXPECT_NE(svg.find("<polyline"), std::string::npos) << plot << " has no median line";
    EXPECT_NE(index.find(std::string("<img src=\"") + plot + "\""), std::string::npos) << plot;
  }
  // Every text of the plots is at least 12 px, and the page shows them at their own size.
  for (const char* plot : {"earned.svg", "welders.svg"}) {
    const std::string svg = Read(out / plot);
    for (auto at = svg.find("font-size=\""); at != std::string::npos; at = svg.find("font-size=\"", at + 1)) {
      EXPECT_GE(std::stod(svg.substr(at + 11)), 12.0) << plot;
    }
    EXPECT_NE(svg.find(">game minute</text>"), std::string::npos) << plot;
  }
  EXPECT_NE(Read(out / "earned.svg").find(">money</text>"), std::string::npos);
  EXPECT_NE(Read(out / "welders.svg").find(">welders</text>"), std::string::npos);
  EXPECT_EQ(index.find("max-width:100%"), std::string::npos);
  // run.json says what was played, with what and by which build.
  const Json run = Json::parse(Read(out / "run.json"));
  EXPECT_FALSE(run["build"].get<std::string>().empty());
  EXPECT_EQ(run["plan"]["runs"], 3);
  EXPECT_EQ(run["plan"]["firstSeed"], 2);
  EXPECT_EQ(run["plan"]["player"]["decideEveryTurns"], 6);
  EXPECT_EQ(run["plan"]["tunings"][0]["values"]["money.json"]["moneyInitFullTankValue"], 50);
  EXPECT_EQ(run["seeds"], Json::array({2, 3, 4}));
  EXPECT_EQ(run["finished"]["games"], Json::array({2, 3, 4}));
  const std::string markdown = Read(out / "summary.md");
  for (const char* milestone : {"first merge", "first level-3 welder", "eleven routes", "Income at MAX"}) {
    EXPECT_NE(markdown.find(milestone), std::string::npos) << milestone;
    EXPECT_NE(index.find(milestone), std::string::npos) << milestone;
  }
  EXPECT_NE(r.out.find("## Milestones"), std::string::npos);
  EXPECT_NE(r.err.find("simulate: 3/3 games done"), std::string::npos) << r.err;
}

// The greedy policy is the built-in player: each of its minutes is a line of --autoplay.
TEST_F(SimulateRunTest, TheGreedyPolicyPlaysAsTheBuiltInPlayer) {
  ASSERT_EQ(Run("--simulate --runs 1 --seconds 120 --seed 5 --policy greedy --out " + Path("out")).code, 0);
  const Csv game = ReadCsv(dir_ / "out" / "games" / "seed-5.csv");
  // Seed and length must equal those of the simulation above, or the two games would differ for
  // reasons other than the policy.
  const RunResult autoplay = Run("--headless --autoplay --seconds 120 --seed 5");
  ASSERT_EQ(autoplay.code, 0) << autoplay.err;
  const auto lines = autoplay.dumps();
  ASSERT_EQ(lines.size(), 3u);  // two minutes and the summary
  ASSERT_EQ(game.rows.size(), 2u);
  for (std::size_t m = 0; m < 2; ++m) {
    const Json& line = lines[m];
    const auto& row = game.rows[m];
    // The balance and earnings are compared as floats, which forgives the last digits lost when a
    // number is written to the table and read back. The counts below must match exactly.
    EXPECT_FLOAT_EQ(Number(row, "balance"), line["balance"].get<float>()) << "minute " << m + 1;
    EXPECT_FLOAT_EQ(Number(row, "earned"), line["earned"].get<float>()) << "minute " << m + 1;
    EXPECT_EQ(Number(row, "routes"), line["routes"].get<double>());
    EXPECT_EQ(Number(row, "cracksWelded"), line["cracksWelded"].get<double>());
    // The dump lists welders from index 0, which stands for level 1.
    EXPECT_EQ(Number(row, "welders1"), line["welders"][0].get<double>());
    for (const char* type : {"AddWelder", "Merge", "AddRoute", "Sell", "Income"}) {
      EXPECT_EQ(Number(row, type), line["upgrades"][type].get<double>()) << type;
    }
  }
}

// Welders that cost far more come later: the compared curve of Add Welder's level lies below.
TEST_F(SimulateRunTest, ComparesASecondTuningPlayedWithTheSameSeeds) {
  const std::string dearer = TuningWith("dearer-welders", "upgrade_addwelder.json", "UpgradeStartCost", 600);
  const RunResult r = Run("--simulate --runs 2 --seconds 120 --compare " + dearer + " --out " + Path("out"));
  ASSERT_EQ(r.code, 0) << r.err;
  const fs::path out = dir_ / "out";
  EXPECT_TRUE(fs::exists(out / "compare" / "seed-1.csv"));
  EXPECT_TRUE(fs::exists(out / "compare" / "seed-2.csv"));
  const Csv summary = ReadCsv(out / "summary.csv");
  std::map<std::string, std::vector<double>> welders;
  for (const auto& row : summary.rows) welders[row.at("tuning")].push_back(Number(row, "AddWelder_median"));
  ASSERT_EQ(welders["scene"].size(), 2u);
  ASSERT_EQ(welders["dearer-welders"].size(), 2u);
  for (std::size_t m = 0; m < 2; ++m) EXPECT_LE(welders["dearer-welders"][m], welders["scene"][m]) << "minute " << m + 1;
  EXPECT_LT(welders["dearer-welders"][1], welders["scene"][1]);
  for (const char* plot : kPlots) {
    const std::string svg = Read(out / plot);
    for (const char* shown : {"scene", "dearer-welders", "#0072B2", "#E69F00"}) {
      EXPECT_NE(svg.find(shown), std::string::npos) << plot << " lacks " << shown;
    }
  }
  // The difference is its own panel, and a table, both with the interval of each difference.
  EXPECT_NE(Read(out / "difference.svg").find("dearer-welders less scene"), std::string::npos);
  const std::string markdown = Read(out / "summary.md");
  EXPECT_NE(markdown.find("## Comparison: dearer-welders less scene"), std::string::npos);
  EXPECT_NE(markdown.find("| earned by minute 2 |"), std::string::npos);
}

// Every unit earned is counted once, under its source, and every unit spent under its upgrade:
// the balance is what was earned less what was spent. Where cracks pay nothing, all the
// money comes from sales, and where the water sells for nothing, all of it from cracks.
TEST_F(SimulateRunTest, CountsTheMoneyOfEachSourceAndEachUpgrade) {
  const std::string noCracks = TuningWith("no-crack-money", "money.json", "moneyOnCrackRemove", 0);
  std::ofstream(fs::path(noCracks) / "money.json") << R"({"moneyInitFullTankValue": 50, "moneyOnCrackRemove": 0,
      "moneyIncrementOnPerCrackLevel": 0, "moneyIncrementPerWelder": 10})";
  const std::string noSales = TuningWith("no-sale-money", "money.json", "moneyInitFullTankValue", 0);
  std::ofstream(fs::path(noSales) / "money.json") << R"({"moneyInitFullTankValue": 0, "moneyOnCrackRemove": 40,
      "moneyIncrementOnPerCrackLevel": 0, "moneyIncrementPerWelder": 0})";
  const struct {
    std::string tuning;
    bool sales;
    bool cracks;
  } cases[] = {{"", true, true}, {noCracks, true, false}, {noSales, false, true}};
  for (const auto& c : cases) {
    const std::string args = "--simulate --runs 1 --seconds 120 --seed 4 --out " + Path("out");
    fs::remove_all(dir_ / "out");
    const RunResult r = Run(c.tuning.empty() ? args : args + " --tuning " + c.tuning);
    ASSERT_EQ(r.code, 0) << r.err;
    const Csv game = ReadCsv(dir_ / "out" / "games" / "seed-4.csv");
    ASSERT_EQ(game.rows.size(), 2u);
    double sales = 0.0, cracks = 0.0, spent = 0.0;
    for (const auto& row : game.rows) {
      EXPECT_NEAR(Number(row, "sales") + Number(row, "cracks"), Number(row, "income"), 0.01) << c.tuning;
      sales += Number(row, "sales");
      cracks += Number(row, "cracks");
      for (const char* upgrade : {"AddWelder", "Merge", "AddRoute", "Income"}) spent += Number(row, std::string("spent") + upgrade);
      EXPECT_NEAR(Number(row, "balance"), Number(row, "earned") - spent, 0.05) << c.tuning << " minute " << Number(row, "minute");
    }
    EXPECT_EQ(sales > 0.0, c.sales) << c.tuning << ": " << sales;
    EXPECT_EQ(cracks > 0.0, c.cracks) << c.tuning << ": " << cracks;
    EXPECT_GT(spent, 0.0) << c.tuning;
  }
  EXPECT_NE(Read(dir_ / "out" / "summary.md").find("| minutes | from sales | from cracks | on AddWelder |"), std::string::npos);
}

// The players of the economy's questions, each against the one it differs from, on the same
// seed: never-merge buys as greedy but never merges; quick-sell sells whenever Sell is lit
// and never taps; a lower sell threshold makes idle sell more often.
TEST_F(SimulateRunTest, PlayersThatNeverMergeSellAtOnceOrSellEarlier) {
  auto last = [&](const std::string& player, int seconds = 300) {
    fs::remove_all(dir_ / "out");
    const RunResult r = Run("--simulate --runs 1 --seconds " + std::to_string(seconds) + " --seed 2 --policy " + player +
                            " --out " + Path("out"));
    EXPECT_EQ(r.code, 0) << player << ": " << r.err;
    const Csv game = ReadCsv(dir_ / "out" / "games" / "seed-2.csv");
    return game.rows.empty() ? std::map<std::string, std::string>{} : game.rows.back();
  };
  const auto greedy = last("greedy");
  const auto neverMerge = last("never-merge");
  EXPECT_GT(Number(greedy, "Merge"), 0.0);
  EXPECT_EQ(Number(neverMerge, "Merge"), 0.0);
  EXPECT_GT(Number(neverMerge, "AddWelder"), 0.0);
  EXPECT_GT(Number(last("quick-sell"), "Sell"), Number(greedy, "Sell"));
  EXPECT_GT(Number(last("idle --sell-at 0.5", 120), "Sell"), Number(last("idle", 120), "Sell"));
}

// Each game's log gives its moments to the frame: what it holds adds up to its table, and a
// milestone comes at the end of the frame of the purchase that made it.
TEST_F(SimulateRunTest, AnEventLogInSecondsPerGame) {
  ASSERT_EQ(Run("--simulate --runs 1 --seconds 300 --seed 2 --out " + Path("out")).code, 0);
  const Csv game = ReadCsv(dir_ / "out" / "games" / "seed-2.csv");
  const Csv log = ReadCsv(dir_ / "out" / "games" / "seed-2.events.csv");
  ASSERT_EQ(log.header, (std::vector<std::string>{"seconds", "event", "what", "amount", "payback"}));
  std::map<std::string, double> spent, fromTable;
  double sales = 0.0, tableSales = 0.0, firstMerge = -1.0, mergeBought = -1.0, last = 0.0;
  for (const auto& row : log.rows) {
    const double at = Number(row, "seconds");
    EXPECT_GE(at, last) << "the log is in order of time";
    last = at;
    if (row.at("event") == "purchase") {
      spent[row.at("what")] += Number(row, "amount");
      if (row.at("what") == "Merge" && mergeBought < 0) mergeBought = at;
    }
    if (row.at("event") == "sale") sales += Number(row, "amount");
    if (row.at("event") == "milestone" && row.at("what") == "first merge") firstMerge = at;
  }
  for (const auto& row : game.rows) {
    tableSales += Number(row, "sales");
    for (const char* type : {"AddWelder", "Merge", "AddRoute", "Income"}) fromTable[type] += Number(row, std::string("spent") + type);
  }
  for (const auto& [type, money] : fromTable) EXPECT_NEAR(spent[type], money, 0.01) << type;
  EXPECT_NEAR(sales, tableSales, 0.05);
  ASSERT_GT(mergeBought, 0.0);
  EXPECT_NEAR(firstMerge, mergeBought + 1.0 / 60.0, 0.002);
  // The summary gives it in minutes and seconds.
  const long long whole = std::llround(firstMerge);
  char clock[64];
  std::snprintf(clock, sizeof clock, "| first merge | scene | 1/1 | %lld:%02lld |", whole / 60, whole % 60);
  EXPECT_NE(Read(dir_ / "out" / "summary.md").find(clock), std::string::npos) << clock;
}

// A player file plays as the built-in player with the same rules, and a player away from
// the game presses nothing until it comes back.
TEST_F(SimulateRunTest, PlayerFilesAndSessions) {
  auto table = [&](const std::string& policy, const std::string& name) {
    const RunResult r = Run("--simulate --runs 1 --seconds 240 --seed 6 --policy " + policy + " --out " + Path(name));
    EXPECT_EQ(r.code, 0) << r.err;
    Csv csv = ReadCsv(dir_ / name / "games" / "seed-6.csv");
    for (auto& row : csv.rows) row.erase("player");
    return csv.rows;
  };
  std::ofstream(Path("no-taps.json")) << R"({"tapEveryTurns": 0})";
  EXPECT_EQ(table(Path("no-taps.json"), "file"), table("idle", "idle"));
  std::ofstream(Path("breaks.json")) << R"({"sessions": {"playSeconds": 90, "awaySeconds": 120}})";
  table(Path("breaks.json"), "breaks");
  const Csv log = ReadCsv(dir_ / "breaks" / "games" / "seed-6.events.csv");
  int before = 0, away = 0, after = 0;
  for (const auto& row : log.rows) {
    if (row.at("event") != "sale" && row.at("event") != "purchase") continue;
    const double at = Number(row, "seconds");
    // A sale lands a frame after its press.
    (at <= 90.1 ? before : at < 210.0 ? away : after) += 1;
  }
  EXPECT_GT(before, 0);
  EXPECT_EQ(away, 0);
  EXPECT_GT(after, 0);
  const RunResult bad = Run("--simulate --runs 1 --seconds 60 --policy " + Path("missing.json") + " --out " + Path("bad"));
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.err.find("the player file '" + Path("missing.json") + "' cannot be read"), std::string::npos) << bad.err;
}

// --sessions gives any player breaks, each played as time away on its return: a cap of 30 s
// makes a two-minute break half a game minute, after which the player is back.
TEST_F(SimulateRunTest, SessionsBreaksArePlayedAsTimeAwayCapped) {
  const std::string capped = TuningWith("capped", "boiler.json", "awayMostSeconds", 30.0);
  const RunResult r = Run("--simulate --runs 1 --seconds 180 --seed 6 --sessions 1,2 --tuning " + capped + " --out " +
                          Path("out"));
  ASSERT_EQ(r.code, 0) << r.err;
  const Csv log = ReadCsv(dir_ / "out" / "games" / "seed-6.events.csv");
  int before = 0, away = 0, after = 0;
  for (const auto& row : log.rows) {
    if (row.at("event") != "sale" && row.at("event") != "purchase") continue;
    const double at = Number(row, "seconds");
    (at <= 60.1 ? before : at < 90.0 ? away : after) += 1;
  }
  EXPECT_GT(before, 0);
  EXPECT_EQ(away, 0);
  EXPECT_GT(after, 0) << "the player did not come back after the capped break";
  EXPECT_EQ(ReadCsv(dir_ / "out" / "games" / "seed-6.csv").rows.size(), 3u) << "a row for every game minute";
  EXPECT_NE(Read(dir_ / "out" / "run.json").find("\"awaySeconds\": 120.0"), std::string::npos);
}

// A game that never earns is named on standard error and in the summary.
TEST_F(SimulateRunTest, NamesAGameThatStopsEarning) {
  const std::string broke = TuningWith("broke", "money.json", "moneyInitFullTankValue", 0);
  // Replaces the whole file, because TuningWith changes one member and all four sources of money
  // here have to be 0.
  std::ofstream(fs::path(broke) / "money.json") << R"({"moneyInitFullTankValue": 0, "moneyOnCrackRemove": 0,
      "moneyIncrementOnPerCrackLevel": 0, "moneyIncrementPerWelder": 0})";
  // 660 seconds are eleven minutes, just over the ten quiet ones a stall needs. Starting from
  // minute 1, the run therefore ends at minute 11.
  const RunResult r = Run("--simulate --runs 1 --seconds 660 --seed 3 --policy idle --tuning " + broke + " --out " + Path("out"));
  // A stall is reported as a finding and does not fail the run.
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string stall = "seed 3 (broke) earned nothing from minute 1 to minute 11";
  EXPECT_NE(r.err.find(stall), std::string::npos) << r.err;
  EXPECT_NE(Read(dir_ / "out" / "summary.md").find(stall), std::string::npos);
  EXPECT_NE(Read(dir_ / "out" / "index.html").find(stall), std::string::npos);
}

TEST_F(SimulateRunTest, FaultsStopBeforeAnyGameWithExitCode2) {
  const std::string badMember = TuningWith("bad", "weld.json", "maxMergeLevel", -3);
  std::ofstream(Path("not-a-folder")) << "x";
  const std::string runs = "--simulate --runs 2 --seconds 60 ";
  const struct {
    std::string args;
    std::string message;
  } cases[] = {
      {runs + "--tuning " + badMember + " --out " + Path("out"), "weld.json: member \"maxMergeLevel\" must be"},
      {runs + "--compare " + badMember + " --out " + Path("out"), "the tuning files in '" + badMember + "' cannot be used"},
      {runs + "--tuning " + Path("missing") + " --out " + Path("out"), "--tuning '" + Path("missing") + "' is not a folder"},
      {runs + "--out " + Path("not-a-folder"), "--out '" + Path("not-a-folder") + "' cannot be written"},
      {runs + "--out " + Path("not-a-folder") + "/below", "--out '" + Path("not-a-folder") + "/below' cannot be written"},
      {"--simulate --runs 0 --seconds 60 --out " + Path("out"), "--runs needs a whole number of games from 1 to 10000"},
      {"--simulate --runs 2 --seconds 60 --policy fast --out " + Path("out"), "--policy needs greedy, careful, idle, tapper"},
  };
  for (const auto& c : cases) {
    const RunResult r = Run(c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
    EXPECT_EQ(r.err.find("games done"), std::string::npos) << c.args << ": a game was played";
  }
  EXPECT_FALSE(fs::exists(dir_ / "out" / "games" / "seed-1.csv"));
}

}  // namespace
