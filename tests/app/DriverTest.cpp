// End-to-end runs of the boilerworks executable: scripts in, state out, exit codes; and the
// limits of the script reader, which need no run.
#include <filesystem>
#include <fstream>
#include <set>

#include "app/ScriptLine.h"
#include "tests/support/DriverFixture.h"

namespace {

// `count` touches at the screen's corner, as one touch line.
std::string TouchLine(int count) {
  // TouchLine(2) gives {"touch": [{...}, {...}]}. The touches are identical, so only their number
  // can decide whether the line is accepted.
  std::string line = "{\"touch\": [";
  // The separator goes before each touch but the first, which keeps the array valid JSON. Wrapping
  // it in std::string makes the plus join text; two bare literals could not be added.
  for (int i = 0; i < count; ++i) line += std::string(i ? ", " : "") + "{\"x\": 0, \"y\": 0, \"phase\": \"Began\"}";
  return line + "]}";
}

// An expect line whose value nests `depth` levels in all, the command object included.
std::string NestedLine(int depth) {
  // The command object and the expect object are two of the levels, so the brackets supply depth -
  // 2: NestedLine(64) writes 62 opening and 62 closing ones. Pass at least 3, since 2 leaves the
  // member without a value and anything less turns into a huge unsigned length.
  return "{\"expect\": {\"frame\": " + std::string(depth - 2, '[') + std::string(depth - 2, ']') + "}}";
}

TEST_F(DriverTest, HeadlessRunStartsPlayByItselfAndDumpsTheState) {
  const RunResult r = Run("--headless --frames 3 --dump");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto dumps = r.dumps();
  // Must stop the test on failure, since dumps[0] below would read past the end of an empty list.
  ASSERT_EQ(dumps.size(), 1u);
  const Json& s = dumps[0];
  EXPECT_EQ(s["frame"], 3);
  // Three frames at the default step of 1/60 s make 0.05 s; the tolerance absorbs the rounding of
  // the summed steps.
  EXPECT_NEAR(s["time"].get<double>(), 0.05, 1e-6);
  EXPECT_EQ(s["state"], "OnStart");
  EXPECT_EQ(s["level"], Json::parse(R"({"actual":0,"text":1,"active":0})"));
  EXPECT_EQ(s["store"], Json::parse(R"({"AddRoute":0,"AddWelder":0,"Income":0,"LEVEL":0,"Merge":0,"Sell":0,)"
                                  R"("WeldSystemSaveData":"{\"routeCount\":1,\"welderCounts\":[1,0,0,0,0]}"})"))
      << "the first run stores its level, every upgrade at level 0 and the base route with one welder";
  EXPECT_EQ(s["analytics"], Json::parse(R"([{"event":"started","level":1}])"));
  EXPECT_EQ(s["sounds"], Json::parse(R"(["WaterLoop"])")) << "the tank's loop, from its first water";
  EXPECT_EQ(s["haptics"], Json::parse(R"({"Light":0,"Medium":0,"Heavy":0})"));
  // Only the presence of these two members is checked here; later tests look at their contents.
  for (const char* member : {"label", "log"}) EXPECT_TRUE(s.contains(member)) << member;
}

TEST_F(DriverTest, OptionsAreCheckedAndHelpListsThemAll) {
  const RunResult help = Run("--help");
  EXPECT_EQ(help.code, 0);
  for (const char* option : {"--headless", "--frames", "--seconds", "--script", "--dump", "--autoplay", "--save-dir",
                             "--seed", "--dt", "--screen", "--help"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  // Each row pairs a command line with a part of the error it must give. The limits are related:
  // 3600000 seconds at 60 frames a second are 216000000 frames, so the longest time passes at the
  // default step, but at a step of 0.0001 s it would take 36000000000 frames and is refused. The
  // last row shows that -h counts as the same option as --help.
  const std::pair<const char*, const char*> bad[] = {
      {"--bogus", "unknown option '--bogus'"},
      {"--headless --frames", "--frames needs a value"},
      {"--headless --frames -3", "--frames needs a whole number"},
      {"--headless --seconds abc", "--seconds needs a number"},
      {"--headless --screen 540", "--screen needs WIDTHxHEIGHT"},
      {"--headless --frames 1 --seconds 1", "cannot be used together"},
      {"--headless --seconds 1e300", "--seconds needs a number of seconds from 0 to 3600000"},
      {"--headless --frames 9223372036854775807", "--frames needs a whole number of frames from 0 to"},
      {"--headless --seconds 3600000 --dt 0.0001", "is more than 216000000 frames"},
      {"--headless --seed 1 --seed 2", "--seed is given twice"},
      {"--headless --headless", "--headless is given twice"},
      {"--help -h", "-h is given twice"},
  };
  for (const auto& [args, message] : bad) {
    const RunResult r = Run(args);
    EXPECT_EQ(r.code, 2) << args;
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix.
    EXPECT_EQ(r.err.rfind("boilerworks: ", 0), 0u) << args;
    // Everything after the first line break must be the hint and nothing more. Without any line
    // break, find returns npos, adding 1 wraps to 0, and the whole text is compared, which fails
    // as it should.
    EXPECT_EQ(r.err.substr(r.err.find('\n') + 1), "Run 'boilerworks --help' for the options.\n")
        << args << ": the error and one line pointing at --help, not the whole usage";
    EXPECT_NE(r.err.find(message), std::string::npos) << args << ": " << r.err;
  }
}

TEST_F(DriverTest, ScriptLinesThatCannotBeReadOrServedStopWithCodeTwoNamingTheLine) {
  struct Case {
    std::string script;
    std::string message;
    // The default lets a row leave the options out; only rows that depend on the step or the
    // screen size give their own.
    const char* options = "--headless";
  };
  const Case cases[] = {
      {"{\"frames\": 1}\nnot json\n", "script line 2: not a valid JSON object"},
      {"{\"frames\": 1, \"dump\": \"x\"}\n", "script line 1: a command object holds exactly one member"},
      {"\n# a comment\n{\"jump\": 1}\n", "script line 3: unknown command 'jump'"},
      {"{\"frames\": -1}\n", "script line 1: frames needs a whole number"},
      {"{\"move\": [1, 2]}\n", "script line 1: move: no finger is down"},
      {"{\"tapCrack\": 0}\n", "script line 1: tapCrack: there is no live crack 0"},
      {"{\"click\": \"Teleport\"}\n", "script line 1: click needs an upgrade type"},
      {"{\"call\": \"Explode\"}\n", "script line 1: call: unknown entry point 'Explode'"},
      {"{\"touch\": [{\"x\": 1, \"y\": 2, \"phase\": \"Pressed\"}]}\n", "script line 1: touch 0: phase must be"},
      {"{\"touch\": [{\"x\": 1, \"y\": 2, \"phase\": \"Began\\u0000x\"}]}\n", "script line 1: touch 0: phase must be"},
      {std::string("{\"frames\": 1}\0{\"frames\": 5}\n", 28), "script line 1: a NUL byte at byte 14"},
      {"{\"" + std::string(5000, 'j') + "\": 1}\n", "script line 1: unknown command '" + std::string(60, 'j') + "... (5000 bytes)'"},
      // Values that crashed the driver, ran for ever or broke the boiler for the rest of the run.
      {"{\"frames\": 1}\n" + NestedLine(100000) + "\n", "script line 2: brackets and braces nest more than 64 deep"},
      {"{\"frames\": 9223372036854775807}\n", "script line 1: frames: at most 2160000 in one line"},
      {"{\"advance\": 1e300}\n", "script line 1: advance: at most 36000 seconds"},
      {"{\"advance\": 3600}\n", "script line 1: advance: 3600 seconds at the step of 0.001 s take more than 2160000 frames",
       "--headless --dt 0.001"},
      {"{\"swipe\": 3e38}\n", "script line 1: swipe: the distance must be from -5400 to 5400 pixels"},
      {"{\"press\": [1e9, 480]}\n", "script line 1: press: X must be from -5400 to 5400 and Y from -9600 to 9600"},
      {"{\"press\": [10, 20]}\n{\"move\": [10, -1e39]}\n", "script line 2: move: X must be from -5400"},
      {"{\"tap\": [0, 1e300]}\n", "script line 1: tap: X must be from -5400 to 5400 and Y from -9600 to 9600"},
      {"{\"tap\": [1001, 0]}\n", "script line 1: tap: X must be from -1000 to 1000 and Y from -2000 to 2000",
       "--headless --screen 100x200"},
      {"{\"touch\": [{\"x\": 1, \"y\": 3e38, \"phase\": \"Began\"}]}\n", "script line 1: touch 0: x must be from -5400"},
      {TouchLine(11) + "\n", "script line 1: touch: at most 10 touches (fingers) in one frame, not 11"},
      {"{\"tapCrack\": 18446744073709551615}\n", "script line 1: tapCrack: there is no live crack 18446744073709551615"},
  };
  for (const auto& [script, message, options] : cases) {
    const RunResult r = Run(options, script);
    // Scripts are cut to 200 characters in failure messages, as one of them nests 100000 brackets
    // each way.
    EXPECT_EQ(r.code, 2) << script.substr(0, 200);
    EXPECT_NE(r.err.find(message), std::string::npos) << script.substr(0, 200) << "\n" << r.err;
  }
}

// The limits of a line hold at their bounds: a line just inside is read, one just past is refused.
TEST(ScriptLineTest, LimitsTakeTheirBoundAndRefuseJustPastIt) {
  // At a step of 0.001 s the limit of 2160000 frames is reached after 2160 s, well before the
  // 36000 s that bound an advance; 2160.01 s would be 2160010 frames.
  const app::ScriptBounds fine{0.001, 540, 960};
  // Rows without bounds use the defaults of ScriptBounds, which must match a step of 1/60 s and a
  // 540 x 960 screen for the figures here to hold. The huge tapCrack index is accepted because
  // reading a line does not ask whether that crack exists; that shows only when the command is
  // run.
  const struct {
    std::string text;
    bool read;
    app::ScriptBounds bounds{};
  } cases[] = {
      {"{\"frames\": 2160000}", true},
      {"{\"frames\": 2160001}", false},
      {"{\"advance\": 36000}", true},
      {"{\"advance\": 36000.001}", false},
      {"{\"advance\": 2160}", true, fine},
      {"{\"advance\": 2160.01}", false, fine},
      {"{\"press\": [5400, -9600]}", true},
      {"{\"press\": [-5400.5, 0]}", false},
      {"{\"move\": [0, 9600.5]}", false},
      {"{\"swipe\": -5400}", true},
      {"{\"swipe\": 5400.5}", false},
      {"{\"touch\": [{\"x\": -5400, \"y\": 9600, \"phase\": \"Moved\"}]}", true},
      {"{\"touch\": [{\"x\": 5400, \"y\": -9600.5, \"phase\": \"Moved\"}]}", false},
      {TouchLine(10), true},
      {NestedLine(64), true},
      {NestedLine(65), false},
      // Brackets inside strings are text, escaped quotes included.
      {"{\"dump\": \"" + std::string(100, '[') + "\"}", true},
      {"{\"dump\": \"\\\"" + std::string(100, '{') + "\"}", true},
      {"{\"tapCrack\": 9223372036854775807}", true},
  };
  for (const auto& c : cases) {
    // Both are made anew for each row, so an error left by a refused line cannot spoil the check
    // on the next.
    app::ScriptLine line;
    std::string error;
    EXPECT_EQ(app::ReadScriptLine(c.text, c.bounds, line, error), c.read) << c.text.substr(0, 120) << ": " << error;
    // The error text is set exactly when the line is refused, so callers may rely on either sign.
    EXPECT_EQ(error.empty(), c.read) << c.text.substr(0, 120);
  }
}

// A script that cannot be opened stops before the run starts, so the save stays untouched; one
// that fails while being read stops there.
TEST_F(DriverTest, AScriptThatCannotBeReadIsAnErrorNamingThePath) {
  fs::create_directories(Path("folder"));
  const struct {
    std::string path;
    const char* reason;
    bool opens;
  } cases[] = {
      {Path("folder"), "': it is a folder\n", false},
      {Path("missing.jsonl"), "'\n", false},
      {"/proc/self/mem", "' after line 0\n", true},  // opens, but every read of it fails
  };
  for (const auto& c : cases) {
    // Each case gets its own save folder, such as save-missing.jsonl, so that one left by another
    // case cannot be mistaken for this run's.
    const std::string save = Path("save-" + fs::path(c.path).filename().string());
    const RunResult r = Run("--headless --save-dir " + save + " --script " + c.path);
    EXPECT_EQ(r.code, 2) << c.path;
    EXPECT_EQ(r.err, "boilerworks: cannot read the script '" + c.path + c.reason) << c.path;
    // The save folder appears only if the script could be opened, which shows that opening comes
    // before the store is touched.
    EXPECT_EQ(fs::exists(save), c.opens) << c.path;
  }
}

// --tuning plays a run with another folder's files: its costs show on the buttons, and a file
// broken there stops the run naming it.
TEST_F(DriverTest, ARunPlaysWithTheTuningFolderItIsGiven) {
  const fs::path folder = dir_ / "tuning";
  // The copy keeps the source tree unchanged and gives the run a complete set of files, of which
  // one is then replaced.
  fs::copy(std::string(BOILERWORKS_SOURCE_DIR) + "/tests/app/rules-tuning", folder);
  // The unnamed stream is closed at the end of the statement, so the file is fully written before
  // the run reads it. The same holds for the broken file below.
  std::ofstream(folder / "upgrade_income.json")
      << R"({"UpgradeType": "Income", "UpgradeStartCost": 1234, "UpgradeCostIncreaseFactor": 1.25})";
  // An expect that fails ends the run with code 1, so code 0 alone proves that the new cost
  // reached the button.
  RunResult r = Run("--headless --tuning " + folder.string(), "{\"frames\": 2}\n{\"expect\": {\"upgrades.Income.cost\": 1234}}\n");
  EXPECT_EQ(r.code, 0) << r.err;
  std::ofstream(folder / "money.json") << "{\"not\": ";
  r = Run("--headless --frames 1 --tuning " + folder.string());
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find((folder / "money.json").string()), std::string::npos) << r.err;
}

TEST_F(DriverTest, ExpectComparesMembersWithinATolerance) {
  // One second is 60 frames, so the time is 1 and the expected 1.00005 passes only through the
  // tolerance. Dots in a name step into members, and a number such as the 0 in analytics.0.event
  // picks an array element.
  const RunResult pass = Run("--headless",
                             "{\"advance\": 1}\n"
                             "{\"expect\": {\"frame\": 60, \"time\": 1.00005, \"state\": \"OnStart\", "
                             "\"analytics.0.event\": \"started\", \"level\": {\"actual\": 0, \"text\": 1, \"active\": 0}}}\n");
  EXPECT_EQ(pass.code, 0) << pass.err;
  const RunResult fail = Run("--headless", "{\"frames\": 1}\n{\"expect\": {\"level.text\": 2}}\n");
  // Code 1 means the script ran but an expectation failed; code 2 is kept for input that cannot be
  // read or served.
  EXPECT_EQ(fail.code, 1);
  EXPECT_NE(fail.err.find("script line 2: expect level.text is 1, expected 2"), std::string::npos) << fail.err;
  const RunResult missing = Run("--headless", "{\"expect\": {\"nosuch.member\": 0}}\n");
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("no member 'nosuch'"), std::string::npos) << missing.err;
}

TEST_F(DriverTest, LevelCallsAndRestartKeepTheSaveDirectoryAcrossRuns) {
  const std::string save = "--headless --save-dir " + Path("save");
  // WinGame is called twice on purpose: the dump must show a single completed event, so winning a
  // level already won records nothing more.
  const RunResult first = Run(save,
                              "{\"frames\": 1}\n"
                              "{\"call\": \"LoadNextLevel\"}\n"
                              "{\"frames\": 1}\n"
                              "{\"call\": \"WinGame\"}\n"
                              "{\"call\": \"WinGame\"}\n"
                              "{\"dump\": \"won\"}\n"
                              "{\"restart\": true}\n"
                              "{\"frames\": 1}\n"
                              "{\"dump\": \"restarted\"}\n");
  ASSERT_EQ(first.code, 0) << first.err;
  const auto dumps = first.dumps();
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["label"], "won");
  EXPECT_EQ(dumps[0]["state"], "OnWin");
  EXPECT_EQ(dumps[0]["analytics"], Json::parse(R"([{"event":"started","level":1},{"event":"started","level":2},
                                                   {"event":"completed","level":2}])"));
  EXPECT_EQ(dumps[1]["level"], Json::parse(R"({"actual":1,"text":2,"active":1})"));
  EXPECT_EQ(dumps[1]["frame"], 1) << "a restart is a new run";
  // The list in the dump starts afresh with the restart, while the analytics file in the save
  // folder keeps growing.
  EXPECT_EQ(dumps[1]["analytics"], Json::parse(R"([{"event":"started","level":2}])"));

  // A second process on the same folder must find the level that the first one stored.
  const RunResult second = Run(save + " --frames 1 --dump");
  ASSERT_EQ(second.code, 0) << second.err;
  const Json store = second.dumps()[0]["store"];
  EXPECT_EQ(store["LEVEL"], 1);
  EXPECT_EQ(store["LEVELTEXT"], 2);
  std::ifstream analytics(Path("save/analytics.jsonl"));
  int lines = 0;
  for (std::string line; std::getline(analytics, line); ++lines) EXPECT_TRUE(Json::accept(line)) << line;
  // Three events before the restart, one started event after it and one from the second process: 3
  // + 1 + 1.
  EXPECT_EQ(lines, 5);
  // A run leaves its scene to the exit but closes the store: no write-ahead files remain,
  // only the file and the (empty) lock file.
  std::set<std::string> files;
  // A set is compared because the order of a directory listing is unspecified.
  for (const auto& entry : fs::directory_iterator(Path("save"))) files.insert(entry.path().filename().string());
  EXPECT_EQ(files, (std::set<std::string>{"analytics.jsonl", "boilerworks.db", "boilerworks.db.lock"}));
}

TEST_F(DriverTest, ADamagedSaveIsMovedAsideAndTheWarningReachesTheStateLog) {
  fs::create_directories(Path("save"));
  std::ofstream(Path("save/boilerworks.db")) << "this is not a database";
  const RunResult r = Run("--headless --save-dir " + Path("save") + " --frames 1 --dump");
  ASSERT_EQ(r.code, 0) << r.err;
  const Json log = r.dumps()[0]["log"];
  ASSERT_EQ(log.size(), 1u) << log;
  EXPECT_EQ(log[0]["level"], "Warning");
  // Only the start of the new name is matched, as what follows "damaged-" is not fixed here.
  EXPECT_NE(log[0]["text"].get<std::string>().find(Path("save/boilerworks.db.damaged-")), std::string::npos);
  // The store equals that of a first run, so nothing of the damaged file is carried over.
  EXPECT_EQ(r.dumps()[0]["store"], Json::parse(R"({"AddRoute":0,"AddWelder":0,"Income":0,"LEVEL":0,"Merge":0,"Sell":0,)"
                                  R"("WeldSystemSaveData":"{\"routeCount\":1,\"welderCounts\":[1,0,0,0,0]}"})"));
}

TEST_F(DriverTest, WithoutASaveDirectoryNothingIsWrittenToDisk) {
  const RunResult r = Run("--headless", "{\"call\": \"LoadNextLevel\"}\n{\"restart\": true}\n{\"dump\": \"x\"}\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.dumps()[0]["store"]["LEVELTEXT"], 2) << "the memory store lasts for the process";
  std::size_t files = 0;
  // The comparison yields 0 or 1, so this counts every entry except the script and the captured
  // error output, which belong to the test run itself.
  for (const auto& entry : fs::directory_iterator(dir_)) files += entry.path().filename() != "script.jsonl" &&
                                                                    entry.path().filename() != "stderr.txt";
  EXPECT_EQ(files, 0u);
}

TEST_F(DriverTest, FingerCommandsTakeTheirFrames) {
  const RunResult r = Run("--headless",
                          "{\"press\": [10, 20]}\n{\"frames\": 2}\n{\"move\": [30, 20]}\n{\"release\": true}\n"
                          "{\"tap\": [5, 5]}\n{\"swipe\": 40}\n{\"touch\": [{\"x\": 1, \"y\": 1, \"phase\": \"Began\"}]}\n"
                          "{\"dump\": \"fingers\"}\n");
  ASSERT_EQ(r.code, 0) << r.err;
  // In script order: press 1, frames 2, move 1, release 1, tap 2, swipe 3 and touch 1, 11 in all.
  // The dump takes no frame. A change to the length of any of these gestures shifts the timing of
  // scripts that use it.
  EXPECT_EQ(r.dumps()[0]["frame"], 1 + 2 + 1 + 1 + 2 + 3 + 1);
}

}  // namespace
