// The weld system as a script sees it: the first layout, riding, and a restart from the save.
#include "tests/driver/DriverFixture.h"

namespace {

TEST_F(DriverTest, TheFirstRunBuildsTheBaseRouteWithOneWelderThatRidesAndARestartRebuildsIt) {
  // The save directory gives the restart a stored state to rebuild from; the second dump depends
  // on it.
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
  // Dumps are read by position in script order: index 0 is "riding" and index 1 is "rebuilt".
  const Json& riding = dumps[0];
  // The tolerance of 0.2 units is 0.04 s of riding at 5 units a second, a little room around the
  // one second advanced.
  EXPECT_NEAR(riding["welders"][0]["distance"].get<double>(), 5.0, 0.2) << "a level-1 welder rides 5 units a second";
  // The stored text is compared character for character, so key order and spacing count as well as
  // the values.
  EXPECT_EQ(riding["store"]["WeldSystemSaveData"], "{\"routeCount\":1,\"welderCounts\":[1,0,0,0,0]}");
  const Json& rebuilt = dumps[1];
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
  // The expectations sit inside the script, so their result arrives here as the exit code, with
  // the error text printed on failure.
  EXPECT_EQ(r.code, 0) << r.err;
}

}  // namespace
