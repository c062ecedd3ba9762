// The simulation's options: what each set of arguments gives, and the faults they stop with.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

using Args = std::vector<std::string>;

// The arguments every simulation needs, with more added.
Args Simulate(Args more = {}) {
  // A complete, valid simulation of three games of two minutes. Extra arguments go after these, so
  // passing one of the same options again makes a duplicate, which the fault table uses with
  // --runs.
  Args args{"--simulate", "--runs", "3", "--seconds", "120", "--out", "out"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The seeds of a run are consecutive, and the last one must fit in 32 bits: 4294957296 with 10000
// runs ends at 4294957296 + 9999 = 4294967295, the highest allowed. Other edges accepted here are
// a --sell-at of 0 and sessions with no time away, 0.5,0.
TEST(SimulateOptionsTest, ASimulationReadsItsOptions) {
  // Each row names just the fields its arguments change. The rest keep the defaults of
  // app::Options, so a row also claims that nothing else was touched, and a new default needs no
  // edit here. Sweeps stay as the text given, in the order given, while a shard and sessions are
  // split into pairs. --merge collects values up to the next option, and --screen sets screenGiven
  // besides the two sizes.
  const struct {
    Args args;
    app::Options options;
  } cases[] = {
      {Simulate(), {.seconds = 120.0, .simulate = true, .runs = 3, .out = "out"}},
      {Simulate({"--policy", "tapper", "--seed", "7", "--tuning", "a", "--compare", "b", "--headless"}),
       {.headless = true, .seconds = 120.0, .seed = 7, .simulate = true, .runs = 3, .policy = "tapper", .tuning = "a",
        .compare = "b", .out = "out"}},
      {{"--simulate", "--runs", "10000", "--seconds", "60", "--out", "o", "--seed", "4294957296"},
       {.seconds = 60.0, .seed = 4294957296u, .simulate = true, .runs = 10000, .out = "o"}},
      {Simulate({"--policy", "idle", "--sell-at", "0.5"}),
       {.seconds = 120.0, .simulate = true, .runs = 3, .policy = "idle", .sellAt = 0.5, .out = "out"}},
      {Simulate({"--sell-at", "0"}), {.seconds = 120.0, .simulate = true, .runs = 3, .sellAt = 0.0, .out = "out"}},
      {Simulate({"--sessions", "10,60"}),
       {.seconds = 120.0, .simulate = true, .runs = 3, .sessions = std::pair{10.0, 60.0}, .out = "out"}},
      {Simulate({"--sessions", "0.5,0"}),
       {.seconds = 120.0, .simulate = true, .runs = 3, .sessions = std::pair{0.5, 0.0}, .out = "out"}},
      {Simulate({"--sweep", "money.moneyOnCrackRemove=5,10", "--sweep", "weld.maxMergeLevel=4", "--jobs", "2", "--shard",
                 "2/3", "--force", "--policy", "my/player.json"}),
       {.seconds = 120.0, .simulate = true, .runs = 3, .policy = "my/player.json", .out = "out",
        .sweeps = {"money.moneyOnCrackRemove=5,10", "weld.maxMergeLevel=4"}, .jobs = 2, .shard = std::pair{2, 3},
        .force = true}},
      {{"--merge", "a", "b/c", "--out", "o", "--force"}, {.out = "o", .merge = {"a", "b/c"}, .force = true}},
      {Simulate({"--dt", "0.02", "--screen", "720x1280"}),
       {.seconds = 120.0,
        .dt = 0.02,
        .screenWidth = 720,
        .screenHeight = 1280,
        .screenGiven = true,
        .simulate = true,
        .runs = 3,
        .out = "out"}},
  };
  for (const auto& c : cases) {
    // Fresh for each row, since parsing writes into it and values left from the row before would
    // spoil the comparison.
    app::Options options;
    std::string error;
    EXPECT_TRUE(app::ParseOptions(c.args, options, error)) << error;
    // Compares the whole struct, but as a plain bool: a failure does not tell which field differs,
    // so look at the row's arguments first.
    EXPECT_TRUE(options == c.options) << error;
    // Holds without --headless too, which only one row passes: asking for a simulation or a merge
    // is enough to keep the window shut.
    EXPECT_FALSE(app::OpensWindow(options));
  }
  // The names are written out instead of taken from app::kPolicyNames, so dropping or renaming a
  // built-in player fails here. The message for an unknown policy lists the same six.
  for (const char* policy : {"greedy", "careful", "idle", "tapper", "never-merge", "quick-sell"}) {
    app::Options options;
    std::string error;
    EXPECT_TRUE(app::ParseOptions(Simulate({"--policy", policy}), options, error)) << policy << ": " << error;
  }
}

// The rows also fix which fault wins when there are several. A bad value is reported before
// missing options: --runs 0 is named although --seconds and --out are absent. An option that does
// not go with --simulate also comes first: the --frames row lacks --seconds, yet --frames is
// named.
TEST(SimulateOptionsTest, FaultsStopWithAMessageNamingTheOption) {
  // Some limits hold only for a simulation: --seconds 59.9 is within the option's own range of 0
  // to 3600000 but under the game minute a simulation needs. The seed row is just past the edge:
  // three games from 4294967294 would end at 4294967296. Policy names are case-sensitive, so
  // Greedy is refused. A value may begin with a single dash, as -2 and -0.1 do and are then
  // refused for their range, but --merge does not take --out as its value.
  const struct {
    Args args;
    // The complete message, word for word, with the refused value in quotes where there is one. A
    // change to an option's wording or limits has to be made here as well.
    const char* error;
  } cases[] = {
      {{"--simulate", "--runs", "0"}, "--runs needs a whole number of games from 1 to 10000, not '0'"},
      {{"--simulate", "--runs", "-2"}, "--runs needs a whole number of games from 1 to 10000, not '-2'"},
      {{"--simulate", "--runs", "10001"}, "--runs needs a whole number of games from 1 to 10000, not '10001'"},
      {{"--simulate", "--runs", "2.5"}, "--runs needs a whole number of games from 1 to 10000, not '2.5'"},
      {{"--simulate", "--policy", "lazy"},
       "--policy needs greedy, careful, idle, tapper, never-merge, quick-sell or a player file ending in .json, not 'lazy'"},
      {{"--simulate", "--policy", "Greedy"},
       "--policy needs greedy, careful, idle, tapper, never-merge, quick-sell or a player file ending in .json, not 'Greedy'"},
      {{"--simulate", "--sweep", "money=5"}, "--sweep needs FILE.MEMBER=V1,V2,... (a tuning file's name without .json, a "
                                             "member, values), not 'money=5'"},
      {{"--simulate", "--sweep", "money.moneyOnCrackRemove=5,,6"}, "--sweep needs FILE.MEMBER=V1,V2,... (a tuning file's "
                                                                   "name without .json, a member, values), not "
                                                                   "'money.moneyOnCrackRemove=5,,6'"},
      {{"--simulate", "--jobs", "0"}, "--jobs needs a whole number of games from 1 to 1024, not '0'"},
      {{"--simulate", "--shard", "3/2"}, "--shard needs K/N with 1 <= K <= N <= 10000, for example 2/8, not '3/2'"},
      {{"--simulate", "--shard", "0/2"}, "--shard needs K/N with 1 <= K <= N <= 10000, for example 2/8, not '0/2'"},
      {{"--simulate", "--shard", "2"}, "--shard needs K/N with 1 <= K <= N <= 10000, for example 2/8, not '2'"},
      {Simulate({"--sweep", "money.moneyOnCrackRemove=5", "--compare", "b"}),
       "--sweep and --compare cannot be used together: a sweep compares its own points"},
      {{"--merge", "--out", "o"}, "--merge needs a value"},
      {{"--merge", "a", "b"}, "--merge needs --out DIR"},
      {{"--merge", "a", "--out", "o", "--runs", "3"}, "--merge takes the run from the shards' run.json: not with --runs"},
      {{"--merge", "a", "--out", "o", "--simulate"}, "--merge makes a report from a run's shards: not with --simulate"},
      {{"--merge", "a", "--out", "o", "--autoplay", "--seconds", "5"}, "--merge cannot be used with --autoplay"},
      {{"--headless", "--force"}, "--force is for --simulate"},
      {{"--headless", "--jobs", "2"}, "--jobs is for --simulate"},
      {{"--simulate", "--sell-at", "1.5"}, "--sell-at needs a fill from 0 to 1, not '1.5'"},
      {{"--simulate", "--sell-at", "-0.1"}, "--sell-at needs a fill from 0 to 1, not '-0.1'"},
      {{"--headless", "--sell-at", "0.5"}, "--sell-at is for --simulate"},
      {{"--headless", "--sessions", "10,60"}, "--sessions is for --simulate"},
      {{"--simulate", "--sessions", "0,60"},
       "--sessions needs M,N in minutes, M above 0 and both at most 1440, for example 10,60, not '0,60'"},
      {{"--simulate", "--sessions", "10"},
       "--sessions needs M,N in minutes, M above 0 and both at most 1440, for example 10,60, not '10'"},
      {{"--simulate", "--sessions", "10,1441"},
       "--sessions needs M,N in minutes, M above 0 and both at most 1440, for example 10,60, not '10,1441'"},
      {{"--simulate", "--out", ""}, "--out needs a folder"},
      {{"--simulate", "--tuning", ""}, "--tuning needs a folder"},
      {{"--simulate", "--compare", ""}, "--compare needs a folder"},
      {{"--simulate", "--seconds", "x"}, "--seconds needs a number of seconds from 0 to 3600000, not 'x'"},
      {{"--simulate", "--runs", "3", "--out", "out"}, "--simulate needs --seconds S"},
      {{"--simulate", "--seconds", "120", "--out", "out"}, "--simulate needs --runs N"},
      {{"--simulate", "--runs", "3", "--seconds", "120"}, "--simulate needs --out DIR"},
      {{"--simulate", "--runs", "3", "--seconds", "0", "--out", "out"},
       "--simulate needs --seconds of at least 60, a game minute"},
      {{"--simulate", "--runs", "3", "--seconds", "59.9", "--out", "out"},
       "--simulate needs --seconds of at least 60, a game minute"},
      {Simulate({"--seed", "4294967294"}), "--seed 4294967294 with --runs 3 goes past seed 4294967295"},
      {Simulate({"--autoplay"}), "--simulate cannot be used with --autoplay"},
      {Simulate({"--script", "-"}), "--simulate cannot be used with --script"},
      {Simulate({"--dump"}), "--simulate cannot be used with --dump"},
      {Simulate({"--stats"}), "--simulate cannot be used with --stats"},
      {Simulate({"--save-dir", "saves"}), "--simulate cannot be used with --save-dir"},
      {Simulate({"--screenshot", "shot.png"}), "--simulate cannot be used with --screenshot"},
      {{"--simulate", "--frames", "60", "--runs", "3", "--out", "out"}, "--simulate cannot be used with --frames"},
#ifdef BOILERWORKS_HAS_KIT
      {Simulate({"--scene", "kit"}), "--simulate cannot be used with --scene kit"},
#endif
      // Its options mean nothing to a single run.
      {{"--headless", "--runs", "3"}, "--runs is for --simulate"},
      {{"--autoplay", "--seconds", "60", "--policy", "idle"}, "--policy is for --simulate"},
      {{"--headless", "--compare", "dir"}, "--compare is for --simulate"},
      {{"--out", "dir"}, "--out is for --simulate"},
      {Simulate({"--runs", "4"}), "--runs is given twice"},
  };
  // Parsing stops with one message per command line, so a row that holds two faults tests their
  // order as well as their text.
  for (const auto& c : cases) {
    app::Options options;
    std::string error;
    // The expected message serves as the label, since the row has no name of its own and a parse
    // that wrongly succeeds may leave nothing in error.
    EXPECT_FALSE(app::ParseOptions(c.args, options, error)) << c.error;
    // Equality, unlike the search in the player file's test, so a prefix or an added hint counts
    // as a failure.
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
