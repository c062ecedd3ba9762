// The boiler as a script drives it: water, cracks appearing, taps on them, swipes.
#include <string>
#include <utility>

#include "tests/support/DriverFixture.h"

namespace {

// The script brackets the moment of the crack: none at 1 + 5.4 = 6.4 seconds, one at 6.6. Taking
// off the four seconds of the spawn timer puts the sellable moment between 2.4 and 2.6 seconds.
// After one second the timer still shows its full 4, so it has not begun to run.
TEST_F(DriverTest, TheTankFillsAndTheFirstCrackComesFourSecondsAfterItIsSellable) {
  const RunResult r = Run("--headless",
                          "{\"advance\": 1}\n"
                          "{\"expect\": {\"boiler.state\": \"Filling\", \"boiler.fillPercent\": 0.1, "
                          "\"boiler.blendWeight\": 10, \"boiler.waterScaleY\": 11, \"boiler.spawnTimer\": 4}}\n"
                          "{\"advance\": 5.4}\n"
                          "{\"expect\": {\"cracks\": []}}\n"
                          "{\"advance\": 0.2}\n"
                          "{\"dump\": \"first crack\"}\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const Json s = r.dumps()[0];
  ASSERT_EQ(s["cracks"].size(), 1u) << s["cracks"];
  const Json& crack = s["cracks"][0];
  EXPECT_EQ(crack["hp"], crack["spawnHp"]);
  EXPECT_EQ(crack["level"], 1);
  // Either kind of crack is accepted here, each with its own strength at level 1.
  EXPECT_EQ(crack["spawnHp"], crack["vertical"].get<bool>() ? 20 : 10);
  // The tank's loop from its first water, the crack's knock and, as it opened under the
  // water line, its hiss.
  EXPECT_EQ(s["sounds"], Json::parse(R"(["WaterLoop", "OnCrackSpawn", "OnCrackLeak"])"));
  EXPECT_EQ(crack["leaking"], true);
  EXPECT_EQ(s["haptics"]["Heavy"], 1);
  const float x = crack["screen"][0], y = crack["screen"][1];
  EXPECT_TRUE(x > 0 && x < 540 && y > 0 && y < 960) << "the crack shows on the screen: " << crack["screen"];
  // Nothing has been welded yet, so all 750 marks are still in the pool.
  EXPECT_EQ(s["welds"], Json::parse(R"({"placed":0,"cooling":0,"pooled":750})"));
}

// Each tap takes 2.5 off the crack: 10, 7.5, 5, 2.5 and then 0 at the fourth, which removes it.
TEST_F(DriverTest, FourTapsWeldAHorizontalCrackShutAndLeaveMarksThatCool) {
  // Seed 1 makes the first crack a horizontal one.
  const RunResult r = Run("--headless",
                          "{\"advance\": 6.6}\n"
                          "{\"expect\": {\"cracks.0.vertical\": false, \"cracks.0.hp\": 10}}\n"
                          "{\"tapCrack\": 0}\n"
                          "{\"expect\": {\"cracks.0.hp\": 7.5}}\n"
                          "{\"tapCrack\": 0}\n{\"tapCrack\": 0}\n{\"tapCrack\": 0}\n"
                          "{\"dump\": \"welded\"}\n"
                          "{\"advance\": 2}\n"
                          "{\"dump\": \"cooled\"}\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto dumps = r.dumps();
  EXPECT_EQ(dumps[0]["cracks"], Json::array()) << "dead cracks leave the list at once";
  const int placed = dumps[0]["welds"]["placed"];
  // The bounds allow from one to three marks for each of the four taps.
  EXPECT_GE(placed, 4);
  EXPECT_LE(placed, 12);
  // A mark is either placed or pooled, so the two counts must add up to 750.
  EXPECT_EQ(dumps[0]["welds"]["pooled"], 750 - placed);
  // With 8 marks placed, for example, this is 4 + 8 + 1 = 13.
  EXPECT_EQ(dumps[0]["haptics"]["Light"], 4 + placed + 1) << "a light request per tap, per mark and for the reward";
  // The balance is read from the second dump, two seconds after the weld.
  EXPECT_EQ(dumps[1]["money"]["balance"], 5) << "a level-1 crack pays 5";
  EXPECT_EQ(dumps[1]["money"]["label"], "5");
  EXPECT_EQ(dumps[1]["welds"]["placed"], placed) << "marks stay on the boiler for a while";
  EXPECT_EQ(dumps[1]["welds"]["cooling"], 0) << "and have cooled";
}

// The water is the player's: a restart and a scene reload start the tank where it was, and
// the fill cycle goes on from there (sellable at once when it was).
TEST_F(DriverTest, ARestartAndAReloadKeepTheWater) {
  const RunResult r = Run("--headless",
                          "{\"advance\": 3.5}\n"
                          "{\"dump\": \"before\"}\n"
                          "{\"restart\": true}\n"
                          "{\"frames\": 2}\n"
                          "{\"dump\": \"restarted\"}\n"
                          "{\"call\": \"ResetLevel\"}\n"
                          "{\"frames\": 2}\n"
                          "{\"dump\": \"reloaded\"}\n"
                          "{\"click\": \"Sell\"}\n"
                          "{\"dump\": \"sold\"}\n"
                          "{\"restart\": true}\n"
                          "{\"frames\": 1}\n"
                          "{\"dump\": \"after the sale\"}\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto dumps = r.dumps();
  ASSERT_EQ(dumps.size(), 5u);
  ASSERT_EQ(dumps[0]["upgrades"]["Sell"]["available"], true) << "the tank is sellable before the restart";
  const float before = dumps[0]["boiler"]["fillValue"];
  const float step = before / dumps[0]["frame"].get<float>();  // no crack has leaked yet
  ASSERT_GT(before, 0.0f);
  for (const auto& [at, frames] : {std::pair{1, 2}, std::pair{2, 4}}) {
    const Json& d = dumps[at];
    SCOPED_TRACE(d["label"].get<std::string>());
    EXPECT_NEAR(d["boiler"]["fillValue"].get<float>(), before + frames * step, 1e-4f);
    EXPECT_EQ(d["boiler"]["state"], "Filling");
    EXPECT_EQ(d["upgrades"]["Sell"]["available"], true) << "the tank was sellable";
  }
  EXPECT_EQ(dumps[3]["store"]["WATER"], 0) << "the sale stores the empty tank";
  EXPECT_NEAR(dumps[4]["boiler"]["fillValue"].get<float>(), step, 1e-6f) << "filling from empty";
  EXPECT_EQ(dumps[4]["upgrades"]["Sell"]["available"], false);
  EXPECT_GT(dumps[3]["store"]["MONEY"].get<float>(), 0.0f) << "the sale's money is stored with it";
  EXPECT_EQ(dumps[4]["money"]["balance"], dumps[3]["store"]["MONEY"]);
}

// A swipe of 12 turns the boiler by 2 degrees, so 6 units make one degree. The swipe of -24 then
// turns it back by 4, from 2 to -2, which is reported as 358 because the angle wraps into a full
// turn.
TEST_F(DriverTest, ASwipeTurnsTheBoilerByTheDragAndATapOnNothingDoesNothing) {
  const RunResult r = Run("--headless",
                          "{\"swipe\": 12}\n"
                          "{\"expect\": {\"boiler.rotationY\": 2}}\n"
                          "{\"swipe\": -24}\n"
                          "{\"expect\": {\"boiler.rotationY\": 358}}\n"
                          "{\"tap\": [20, 20]}\n"
                          "{\"expect\": {\"haptics.Light\": 0, \"cracks\": []}}\n");
  // The expectations sit in the script itself, so the exit code carries their result.
  EXPECT_EQ(r.code, 0) << r.err;
}


// A drag's movement is its frame's share of the swipe, so the turn must not scale it by
// the frame time again: one finger's path turns the boiler alike at 60, 30, 10 and 7
// frames a second (12 px is 2 degrees, -240 px -40, the slow drag of +50 px 8.33).
TEST_F(DriverTest, TheSameDragTurnsTheBoilerByTheSameAngleAtAnyFrameRate) {
  const std::string drags =
      "{\"swipe\": 12}\n{\"swipe\": -240}\n"
      "{\"press\": [100, 500]}\n{\"move\": [130, 500]}\n{\"move\": [200, 510]}\n{\"frames\": 3}\n"
      "{\"move\": [150, 510]}\n{\"release\": true}\n"
      "{\"expect\": {\"boiler.rotationY\": 330.3333}}\n";
  for (const char* dt : {"0.016666666666666666", "0.033333333333333333", "0.1", "0.14285714285714285"}) {
    const RunResult r = Run(std::string("--headless --dt ") + dt, drags);
    EXPECT_EQ(r.code, 0) << "--dt " << dt << ": " << r.err;
  }
}

}  // namespace
