// End-to-end runs of the boilerworks executable: scripts in, state out, exit codes.
#include "tests/driver/DriverFixture.h"

namespace {

TEST_F(DriverTest, HeadlessRunStartsPlayByItselfAndDumpsTheState) {
  const RunResult r = Run("--headless --frames 3 --dump");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto dumps = r.dumps();
  ASSERT_EQ(dumps.size(), 1u);
  const Json& s = dumps[0];
  EXPECT_EQ(s["frame"], 3);
  // Three frames at the default step of a sixtieth of a second.
  EXPECT_NEAR(s["time"].get<double>(), 0.05, 1e-6);
  EXPECT_EQ(s["state"], "OnStart");
  EXPECT_EQ(s["level"], Json::parse(R"({"actual":0,"text":1,"active":0})"));
  // WeldSystemSaveData is itself JSON kept as a string. The outer object is compared by content,
  // but the inner text must match character for character, including the order of its members.
  EXPECT_EQ(s["store"], Json::parse(R"({"AddRoute":0,"AddWelder":0,"Income":0,"LEVEL":0,"Merge":0,"Sell":0,)"
                                  R"("WeldSystemSaveData":"{\"routeCount\":1,\"welderCounts\":[1,0,0,0,0]}"})"))
      << "the first run stores its level, every upgrade at level 0 and the base route with one welder";
  EXPECT_EQ(s["analytics"], Json::parse(R"([{"event":"started","level":1}])"));
  EXPECT_EQ(s["sounds"], Json::array());
  EXPECT_EQ(s["haptics"], Json::parse(R"({"Light":0,"Medium":0,"Heavy":0})"));
  // Only the presence of these two is checked here. Their contents are tested where a label is
  // given and where a warning is logged.
  for (const char* member : {"label", "log"}) EXPECT_TRUE(s.contains(member)) << member;
}

TEST_F(DriverTest, OptionsAreCheckedAndHelpListsThemAll) {
  const RunResult help = Run("--help");
  EXPECT_EQ(help.code, 0);
  for (const char* option : {"--headless", "--frames", "--seconds", "--script", "--dump", "--autoplay", "--save-dir",
                             "--seed", "--dt", "--screen", "--help"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  const std::pair<const char*, const char*> bad[] = {
      {"--bogus", "unknown option '--bogus'"},
      {"--headless --frames", "--frames needs a value"},
      {"--headless --frames -3", "--frames needs a whole number"},
      {"--headless --seconds abc", "--seconds needs a number"},
      {"--headless --screen 540", "--screen needs WIDTHxHEIGHT"},
      {"--headless --frames 1 --seconds 1", "cannot be used together"},
      {"--headless --seed 1 --seed 2", "--seed is given twice"},
      {"--headless --headless", "--headless is given twice"},
      {"--help -h", "-h is given twice"},
  };
  for (const auto& [args, message] : bad) {
    const RunResult r = Run(args);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_EQ(r.err.rfind("boilerworks: ", 0), 0u) << args;
    // Everything after the first line break has to equal the hint, which limits the output to two
    // lines.
    EXPECT_EQ(r.err.substr(r.err.find('\n') + 1), "Run 'boilerworks --help' for the options.\n")
        << args << ": the error and one line pointing at --help, not the whole usage";
    EXPECT_NE(r.err.find(message), std::string::npos) << args << ": " << r.err;
  }
}

TEST_F(DriverTest, ScriptLinesThatCannotBeReadOrServedStopWithCodeTwoNamingTheLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"{\"frames\": 1}\nnot json\n", "script line 2: not a valid JSON object"},
      {"{\"frames\": 1, \"dump\": \"x\"}\n", "script line 1: a command object holds exactly one member"},
      {"\n# a comment\n{\"jump\": 1}\n", "script line 3: unknown command 'jump'"},
      {"{\"frames\": -1}\n", "script line 1: frames needs a whole number"},
      {"{\"move\": [1, 2]}\n", "script line 1: move: no finger is down"},
      {"{\"tapCrack\": 0}\n", "script line 1: tapCrack: there is no live crack 0"},
      {"{\"click\": \"Teleport\"}\n", "script line 1: click needs an upgrade type"},
      {"{\"call\": \"Explode\"}\n", "script line 1: call: unknown entry point 'Explode'"},
      {"{\"touch\": [{\"x\": 1, \"y\": 2, \"phase\": \"Pressed\"}]}\n", "script line 1: touch 0: phase must be"},
  };
  for (const auto& [script, message] : cases) {
    const RunResult r = Run("--headless", script);
    EXPECT_EQ(r.code, 2) << script;
    EXPECT_NE(r.err.find(message), std::string::npos) << script << "\n" << r.err;
  }
}

TEST_F(DriverTest, ExpectComparesMembersWithinATolerance) {
  // One second is 60 frames. The expected time is off by 0.00005 and must still pass, which is the
  // tolerance at work. Dots in a name step into members, and a number picks an array element, so
  // analytics.0.event is the event of the first entry.
  const RunResult pass = Run("--headless",
                             "{\"advance\": 1}\n"
                             "{\"expect\": {\"frame\": 60, \"time\": 1.00005, \"state\": \"OnStart\", "
                             "\"analytics.0.event\": \"started\", \"level\": {\"actual\": 0, \"text\": 1, \"active\": 0}}}\n");
  EXPECT_EQ(pass.code, 0) << pass.err;
  // An expectation that does not hold ends with code 1, while a line that cannot be read or served
  // ends with code 2. A script's caller can tell the two apart.
  const RunResult fail = Run("--headless", "{\"frames\": 1}\n{\"expect\": {\"level.text\": 2}}\n");
  EXPECT_EQ(fail.code, 1);
  EXPECT_NE(fail.err.find("script line 2: expect level.text is 1, expected 2"), std::string::npos) << fail.err;
  const RunResult missing = Run("--headless", "{\"expect\": {\"nosuch.member\": 0}}\n");
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("no member 'nosuch'"), std::string::npos) << missing.err;
}

TEST_F(DriverTest, LevelCallsAndRestartKeepTheSaveDirectoryAcrossRuns) {
  const std::string save = "--headless --save-dir " + Path("save");
  // The first frame starts level 1 before the next level is loaded. WinGame is called twice, but
  // the dump must hold a single completed event, so the second call on a won level adds nothing.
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
  // The list in the dump starts afresh with the restart, whereas the analytics file goes on
  // growing.
  EXPECT_EQ(dumps[1]["analytics"], Json::parse(R"([{"event":"started","level":2}])"));

  // A second process on the same folder, so the level can only have come from disk.
  const RunResult second = Run(save + " --frames 1 --dump");
  ASSERT_EQ(second.code, 0) << second.err;
  const Json store = second.dumps()[0]["store"];
  EXPECT_EQ(store["LEVEL"], 1);
  EXPECT_EQ(store["LEVELTEXT"], 2);
  std::ifstream analytics(Path("save/analytics.jsonl"));
  int lines = 0;
  for (std::string line; std::getline(analytics, line); ++lines) EXPECT_TRUE(Json::accept(line)) << line;
  // Three events before the restart, one after it and one from the second process: 3 + 1 + 1 = 5.
  // A file overwritten at each start would hold fewer.
  EXPECT_EQ(lines, 5);
}

TEST_F(DriverTest, ADamagedSaveIsMovedAsideAndTheWarningReachesTheStateLog) {
  fs::create_directories(Path("save"));
  // Put in place before the executable starts, under the name it uses for its database, so that
  // opening the save meets a file that is no database.
  std::ofstream(Path("save/boilerworks.db")) << "this is not a database";
  const RunResult r = Run("--headless --save-dir " + Path("save") + " --frames 1 --dump");
  ASSERT_EQ(r.code, 0) << r.err;
  const Json log = r.dumps()[0]["log"];
  ASSERT_EQ(log.size(), 1u) << log;
  EXPECT_EQ(log[0]["level"], "Warning");
  // Only the start of the new name is compared; what follows "damaged-" is left open.
  EXPECT_NE(log[0]["text"].get<std::string>().find(Path("save/boilerworks.db.damaged-")), std::string::npos);
  // The store equals that of a first run, so play goes on from a new save instead of stopping.
  EXPECT_EQ(r.dumps()[0]["store"], Json::parse(R"({"AddRoute":0,"AddWelder":0,"Income":0,"LEVEL":0,"Merge":0,"Sell":0,)"
                                  R"("WeldSystemSaveData":"{\"routeCount\":1,\"welderCounts\":[1,0,0,0,0]}"})"));
}

TEST_F(DriverTest, WithoutASaveDirectoryNothingIsWrittenToDisk) {
  const RunResult r = Run("--headless", "{\"call\": \"LoadNextLevel\"}\n{\"restart\": true}\n{\"dump\": \"x\"}\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.dumps()[0]["store"]["LEVELTEXT"], 2) << "the memory store lasts for the process";
  // Counts whatever the run left in the test's folder besides the script and the captured error
  // output, which belong to the test itself.
  std::size_t files = 0;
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
  // In script order: press 1, frames 2, move 1, release 1, tap 2, swipe 3 and touch 1, together
  // 11. A command that took one frame more or less would shift the total.
  EXPECT_EQ(r.dumps()[0]["frame"], 1 + 2 + 1 + 1 + 2 + 3 + 1);
}

}  // namespace
