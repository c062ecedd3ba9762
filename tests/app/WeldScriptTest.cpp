// The weld system as a script sees it: the first layout, riding, and a restart from the save.
#include "tests/support/DriverFixture.h"

namespace {

// Both sessions run in one script: the first starts on a save folder of its own, and the restart
// has to rebuild from what that session stored.
TEST_F(DriverTest, TheFirstRunBuildsTheBaseRouteWithOneWelderThatRidesAndARestartRebuildsIt) {
  const std::string save = "--headless --save-dir " + Path("save");
  const RunResult first = Run(save,
                              "{\"frames\": 1}\n"
                              "{\"expect\": {\"routes\": [{\"name\": \"Base Route 1\", \"height\": 0, \"welders\": 1}], "
                              "\"welders.0.level\": 1, \"welders.0.route\": 0, \"welders.0.pathIndex\": 0}}\n"
                              "{\"advance\": 1}\n"
                              "{\"dump\": \"riding\"}\n"
                              "{\"restart\": true}\n"
                              "{\"frames\": 1}\n"
                              "{\"dump\": \"rebuilt\"}\n");
  ASSERT_EQ(first.code, 0) << first.err;
  const auto dumps = first.dumps();
  const Json& riding = dumps[0];
  // One second at 5 units is 5.0. A frame of 1/60 s covers about 0.083, so the tolerance allows
  // for two frames more or less, such as the one run before the advance.
  EXPECT_NEAR(riding["welders"][0]["distance"].get<double>(), 5.0, 0.2) << "a level-1 welder rides 5 units a second";
  EXPECT_EQ(riding["store"]["WeldSystemSaveData"], "{\"routeCount\":1,\"welderCounts\":[1,0,0,0,0]}");
  const Json& rebuilt = dumps[1];
  // The routes are compared whole but the welders only by number, because the first dump follows a
  // second of riding and the other a single frame.
  EXPECT_EQ(rebuilt["routes"], riding["routes"]);
  EXPECT_EQ(rebuilt["welders"].size(), 1u);
  EXPECT_EQ(rebuilt["store"]["WeldSystemSaveData"], riding["store"]["WeldSystemSaveData"]) << "rebuilding writes nothing";
}

TEST_F(DriverTest, AWelderSpeedsUpOnATapAndTheBoostWearsOff) {
  const RunResult r = Run("--headless",
                          "{\"frames\": 2}\n"
                          "{\"tap\": [20, 20]}\n"
                          "{\"expect\": {\"welders.0.speedMultiplier\": 1.2}}\n"
                          "{\"advance\": 2}\n"
                          "{\"expect\": {\"welders.0.speedMultiplier\": 1}}\n");
  // The expectations stand in the script, and a failed one ends the run with code 1, so the exit
  // code carries the result.
  EXPECT_EQ(r.code, 0) << r.err;
}

// The welders ride under the routes, which belong to the scene, while their pool outlives
// every load: each reload must give them back and rebuild the whole layout from the save.
TEST_F(DriverTest, EveryReloadRebuildsTheWholeLayoutAndAPurchaseAfterItCreatesItsWelder) {
  // Starting from one route and one welder, 5 and 59 purchases make 6 routes and 60 welders, which
  // is ten to a route.
  std::string buy = "{\"call\": \"AddMoney100M\"}\n{\"frames\": 2}\n";
  for (int i = 0; i < 5; ++i) buy += "{\"click\": \"AddRoute\"}\n{\"frames\": 13}\n";
  for (int i = 0; i < 59; ++i) buy += "{\"click\": \"AddWelder\"}\n{\"frames\": 13}\n";
  const std::string layout = R"({"routeCount":6,"welderCounts":[60,0,0,0,0]})";
  std::string reloads = "{\"restart\": true}\n{\"frames\": 2}\n{\"dump\": \"restart\"}\n";
  // One dump follows each call, so with the restart before them and the purchase after them there
  // are seven.
  for (const char* call : {"ResetLevel", "ResetLevel", "LoadNextLevel", "LoadPreviousLevel", "ResetLevel"}) {
    reloads += std::string("{\"call\": \"") + call + "\"}\n{\"frames\": 2}\n{\"dump\": \"" + call + "\"}\n";
  }
  reloads += "{\"click\": \"AddRoute\"}\n{\"frames\": 13}\n{\"click\": \"AddWelder\"}\n{\"frames\": 2}\n";
  reloads += "{\"dump\": \"bought\"}\n";
  const RunResult r = Run("--headless --save-dir " + Path("save"), buy + reloads);
  ASSERT_EQ(r.code, 0) << r.err;
  const auto dumps = r.dumps();
  ASSERT_EQ(dumps.size(), 7u);
  // Leaves out the last dump, taken after the purchase and checked on its own below.
  for (std::size_t i = 0; i + 1 < dumps.size(); ++i) {
    const Json& d = dumps[i];
    SCOPED_TRACE(d["label"].get<std::string>());
    EXPECT_EQ(d["welders"].size(), 60u);
    ASSERT_EQ(d["routes"].size(), 6u);
    for (const Json& route : d["routes"]) EXPECT_EQ(route["welders"], 10);
    EXPECT_EQ(d["store"]["WeldSystemSaveData"], layout);
  }
  const Json& bought = dumps.back();
  EXPECT_EQ(bought["welders"].size(), 61u) << "the welder bought after the reloads is in play";
  // The six older routes hold ten each, so the new welder is expected alone on the seventh.
  EXPECT_EQ(bought["routes"].back()["welders"], 1);
  EXPECT_EQ(bought["store"]["WeldSystemSaveData"], R"({"routeCount":7,"welderCounts":[61,0,0,0,0]})");
}

}  // namespace
