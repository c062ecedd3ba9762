// A run a designer can trace, split and sweep: --out refused when it holds files, shards
// whose merged report is the single run's, and a sweep's points and sensitivity table.
#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/DriverFixture.h"

namespace {

// Runs the simulator through the fixture and judges it by its exit code, its messages and the
// folders it leaves. One test runs again into a folder already filled, with and without --force;
// one plays the same sweep whole and in three shards, merges the shards and compares the two
// folders as maps from Files; the last gives sweeps that must be refused. Steps within a test
// build on each other: the merge faults reuse the shard and single folders written before them.
std::string Read(const fs::path& path) {
  std::ifstream file(path);
  return {std::istreambuf_iterator<char>(file), {}};
}

// Every file below the folder but run.json (which says which shard it is), by its path there.
std::map<std::string, std::string> Files(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    // The name is the path relative to the folder, such as "point-1/seed-3.csv", so only a
    // run.json at the top is skipped, while the prefix leaves out everything below a top folder
    // "tunings".
    if (entry.is_regular_file() && name != "run.json" && !name.starts_with("tunings")) files[name] = Read(entry.path());
  }
  return files;
}

class SimulateShardsTest : public DriverTest {};

TEST_F(SimulateShardsTest, AnOutThatHoldsFilesIsRefusedUnlessForceClearsAnEarlierRun) {
  const std::string run = "--simulate --runs 1 --seconds 60 --out " + Path("out");
  ASSERT_EQ(Run(run).code, 0);
  // A one-game run writes seed-1.csv and not this name, so whether the file is still there tells a
  // cleared folder from one merely written over.
  std::ofstream(dir_ / "out" / "games" / "seed-9.csv") << "a stale table";
  RunResult r = Run(run);
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("--out '" + Path("out") + "' is not empty"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(dir_ / "out" / "games" / "seed-9.csv"));
  // The first run left its run.json in the folder, which lets --force clear it; the folder "mine"
  // below has none and is refused even with --force.
  r = Run(run + " --force");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(fs::exists(dir_ / "out" / "games" / "seed-9.csv"));
  EXPECT_TRUE(fs::exists(dir_ / "out" / "games" / "seed-1.csv"));
  // A folder of something else is never cleared.
  fs::create_directories(dir_ / "mine");
  std::ofstream(dir_ / "mine" / "notes.txt") << "mine";
  r = Run("--simulate --runs 1 --seconds 60 --force --out " + Path("mine"));
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("holds no run.json"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(dir_ / "mine" / "notes.txt"));
}

// Three shards of a sweep over two values, merged, give the single run's report and tables
// byte for byte; the sweep's points differ as their tuning does.
TEST_F(SimulateShardsTest, MergedShardsOfASweepGiveTheSingleRunsReport) {
  const std::string plan = "--simulate --runs 4 --seconds 120 --seed 3 --sweep upgrade_addroute.UpgradeStartCost=300,900 ";
  const RunResult single = Run(plan + "--out " + Path("single"));
  ASSERT_EQ(single.code, 0) << single.err;
  for (int k = 1; k <= 3; ++k) {
    // Only the shards are given --jobs 2, so the comparison below also holds the output to be the
    // same whatever the number of jobs.
    const RunResult shard = Run(plan + "--jobs 2 --shard " + std::to_string(k) + "/3 --out " + Path("shard" + std::to_string(k)));
    ASSERT_EQ(shard.code, 0) << shard.err;
    EXPECT_FALSE(fs::exists(dir_ / ("shard" + std::to_string(k)) / "index.html"));
  }
  // Seeds count from 3, so seed 4 is the second game of the first point: shard 2 has it but not
  // seed 3, which shows that one point's games are split between shards.
  EXPECT_TRUE(fs::exists(dir_ / "shard2" / "point-1" / "seed-4.csv"));
  EXPECT_FALSE(fs::exists(dir_ / "shard2" / "point-1" / "seed-3.csv"));
  // Given as 3, 1, 2, so that a merge relying on the order of its folders would fail the
  // comparison.
  const std::string shards = Path("shard3") + " " + Path("shard1") + " " + Path("shard2");
  const RunResult merged = Run("--merge " + shards + " --out " + Path("merged"));
  ASSERT_EQ(merged.code, 0) << merged.err;
  const auto expected = Files(dir_ / "single");
  const auto got = Files(dir_ / "merged");
  // Equal sizes, with each expected name found in `got`, make the two sets of files the same; a
  // surplus file in the merged folder fails here.
  ASSERT_EQ(got.size(), expected.size());
  for (const auto& [name, text] : expected) {
    ASSERT_TRUE(got.count(name)) << name;
    EXPECT_EQ(got.at(name), text) << name;
  }
  for (const char* file : {"summary.md", "index.html"}) {
    EXPECT_NE(expected.at(file).find("Sensitivity: upgrade_addroute.UpgradeStartCost"), std::string::npos) << file;
  }
  EXPECT_TRUE(expected.count("sweep-upgrade_addroute.UpgradeStartCost.svg"));
  const Json run = Json::parse(Read(dir_ / "single" / "run.json"));
  // Index 1 is the second point, whose folder is point-2. The sweep keeps its value as the text
  // "900", while the tuning played holds the number 900.
  EXPECT_EQ(run["plan"]["tunings"][1]["sweep"]["upgrade_addroute.UpgradeStartCost"], "900");
  EXPECT_EQ(run["plan"]["tunings"][1]["values"]["upgrade_addroute.json"]["UpgradeStartCost"], 900);
  // Dearer routes come later.
  EXPECT_NE(expected.at("point-1/seed-3.csv"), expected.at("point-2/seed-3.csv"));

  // In order: a shard left out, one given twice, a folder of another plan, a folder that does not
  // exist, and an --out that is also an input.
  const struct {
    std::string args;
    std::string message;
  } faults[] = {
      {"--merge " + Path("shard1") + " " + Path("shard2") + " --out " + Path("m1"), "the shards 3/3 are missing"},
      {"--merge " + Path("shard1") + " " + Path("shard1") + " --out " + Path("m2"), "shard 1/3 is given twice"},
      {"--merge " + Path("shard1") + " " + Path("single") + " --out " + Path("m3"), "is a shard of another run"},
      {"--merge " + Path("nothing") + " --out " + Path("m4"), "holds no run.json"},
      {"--merge " + Path("shard1") + " --out " + Path("shard1"), "is one of the --merge folders"},
  };
  for (const auto& c : faults) {
    const RunResult r = Run(c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
  }
}

TEST_F(SimulateShardsTest, ASweepOfAMemberTheTuningLacksStopsBeforeAnyGame) {
  // The first two name a missing file and a missing member; "five" cannot be read as a value,
  // while -3 can but breaks the member's own rule.
  const struct {
    std::string sweep;
    std::string message;
  } cases[] = {
      {"nothing.member=1", "--sweep nothing.member: the tuning has no file nothing.json"},
      {"money.moneyOnNothing=1", "--sweep money.moneyOnNothing: money.json has no member \"moneyOnNothing\""},
      {"money.moneyOnCrackRemove=five", "'five' is not a value"},
      {"weld.maxMergeLevel=-3", "member \"maxMergeLevel\" must be"},
  };
  for (const auto& c : cases) {
    const RunResult r = Run("--simulate --runs 1 --seconds 60 --sweep " + c.sweep + " --out " + Path("out"));
    EXPECT_EQ(r.code, 2) << c.sweep;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.sweep << "\n" << r.err;
    EXPECT_EQ(r.err.find("games done"), std::string::npos) << c.sweep;
    // A filled --out is refused with code 2 as well, so each case starts without the folder;
    // removing one that was never made is no error.
    fs::remove_all(dir_ / "out");
  }
}

}  // namespace
