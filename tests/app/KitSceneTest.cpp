#ifdef BOILERWORKS_HAS_KIT
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/DriverFixture.h"

namespace {

// Where a rig's parts stand: the lowest part's height and how far the parts moved between
// two states.
float Lowest(const Json& bodies) {
  float lowest = 1e9f;
  for (const auto& b : bodies) lowest = std::min(lowest, b[1].get<float>());
  return lowest;
}
float Moved(const Json& before, const Json& after) {
  float most = 0.0f;
  for (std::size_t i = 0; i < before.size(); ++i) {
    for (int axis = 0; axis < 3; ++axis) {
      most = std::max(most, std::fabs(after[i][axis].get<float>() - before[i][axis].get<float>()));
    }
  }
  return most;
}
std::string TapAt(const Json& screen) {
  return "{\"tap\": [" + std::to_string(screen[0].get<float>()) + ", " + std::to_string(screen[1].get<float>()) +
         "]}\n";
}

using KitSceneTest = DriverTest;

// The runner rides the generated road from its start; a drag to the right moves it to the
// right of its lane, and it keeps to the lane's bounds.
TEST_F(KitSceneTest, TheRunnerFollowsTheRoadAndADragSteersIt) {
  const RunResult r = Run("--scene kit",
                          "{\"advance\": 1}\n{\"dump\": \"ran\"}\n"
                          "{\"press\": [270, 500]}\n{\"move\": [300, 500]}\n{\"move\": [340, 500]}\n"
                          "{\"move\": [400, 500]}\n{\"move\": [520, 500]}\n{\"release\": true}\n"
                          "{\"advance\": 0.5}\n{\"dump\": \"steered\"}\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto dumps = r.dumps();
  ASSERT_EQ(dumps.size(), 2u);
  const Json& ran = dumps[0]["kit"]["runner"];
  const Json& steered = dumps[1]["kit"]["runner"];
  EXPECT_TRUE(ran["onPath"].get<bool>());
  EXPECT_TRUE(ran["grounded"].get<bool>());
  EXPECT_GT(ran["distance"].get<float>(), 4.0f);  // six units a second, from its start
  EXPECT_GT(steered["distance"].get<float>(), ran["distance"].get<float>());
  EXPECT_GT(steered["lane"].get<float>(), 0.5f);
  EXPECT_LE(steered["lane"].get<float>(), 2.5f);  // the lane's half-width
}

// A tap on the character throws it open; its parts fall, come to rest on the ground and
// stay together. A tap on the crates blows them apart.
TEST_F(KitSceneTest, ATapOpensARagdollWhosePartsFallAndComeToRest) {
  const RunResult first = Run("--scene kit", "{\"frames\": 1}\n{\"dump\": \"start\"}\n");
  ASSERT_EQ(first.code, 0) << first.err;
  const Json start = first.dumps().at(0)["kit"];
  ASSERT_EQ(start["character"]["state"], "Closed");
  ASSERT_EQ(start["crates"]["state"], "Closed");

  const RunResult r = Run("--scene kit", "{\"frames\": 1}\n" + TapAt(start["character"]["screen"]) +
                                             "{\"advance\": 0.3}\n{\"dump\": \"thrown\"}\n"
                                             "{\"advance\": 5}\n{\"dump\": \"rest\"}\n"
                                             "{\"advance\": 1}\n{\"dump\": \"later\"}\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto dumps = r.dumps();
  ASSERT_EQ(dumps.size(), 3u);
  const Json& thrown = dumps[0]["kit"]["character"];
  const Json& rest = dumps[1]["kit"]["character"];
  const Json& later = dumps[2]["kit"]["character"];
  EXPECT_EQ(thrown["state"], "Opened");
  EXPECT_GT(Lowest(thrown["bodies"]), Lowest(start["character"]["bodies"]));  // lifted off its feet
  EXPECT_GE(Lowest(rest["bodies"]), 0.0f);                                     // on the ground, not through it
  EXPECT_LT(Lowest(rest["bodies"]), 0.5f);
  EXPECT_LT(Moved(rest["bodies"], later["bodies"]), 0.01f);  // at rest
  // Jointed: no part strays from the pelvis by more than the figure's height.
  for (const auto& b : rest["bodies"]) {
    const float dx = b[0].get<float>() - rest["bodies"][0][0].get<float>();
    const float dz = b[2].get<float>() - rest["bodies"][0][2].get<float>();
    EXPECT_LT(std::sqrt(dx * dx + dz * dz), 2.0f);
  }
  EXPECT_EQ(dumps[2]["kit"]["crates"]["state"], "Closed");  // untouched

  const RunResult crates = Run("--scene kit", "{\"frames\": 1}\n" + TapAt(start["crates"]["screen"]) +
                                                  "{\"advance\": 3}\n{\"dump\": \"blown\"}\n");
  ASSERT_EQ(crates.code, 0) << crates.err;
  const Json blown = crates.dumps().at(0)["kit"]["crates"];
  EXPECT_EQ(blown["state"], "Opened");
  EXPECT_GT(Moved(start["crates"]["bodies"], blown["bodies"]), 0.5f);
  EXPECT_EQ(crates.dumps().at(0)["kit"]["character"]["state"], "Closed");
}

// The post turns a quarter a second; its flag keeps its own world turn.
TEST_F(KitSceneTest, ThePostTurnsAndItsFlagKeepsStill) {
  const RunResult r = Run("--headless --scene kit --seconds 0.5 --dump");
  ASSERT_EQ(r.code, 0) << r.err;
  const Json post = r.dumps().at(0)["kit"]["post"];
  EXPECT_NEAR(post["turn"].get<float>(), 45.0f, 1.0f);
  EXPECT_NEAR(post["flagTurn"].get<float>(), 0.0f, 1e-3f);
  EXPECT_GT(r.dumps().at(0)["kit"]["moneyActions"].get<int>(), -1);
}

}  // namespace
#endif
