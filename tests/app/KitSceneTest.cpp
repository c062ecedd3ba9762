#ifdef BOILERWORKS_HAS_KIT
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/DriverFixture.h"

namespace {

// Where a rig's parts stand: the lowest part's height and how far the parts moved between
// two states.
float Lowest(const Json& bodies) {
  float lowest = 1e9f;
  for (const auto& b : bodies) lowest = std::min(lowest, b["position"][1].get<float>());
  return lowest;
}
float Moved(const Json& before, const Json& after) {
  float most = 0.0f;
  for (std::size_t i = 0; i < before.size(); ++i) {
    for (int axis = 0; axis < 3; ++axis) {
      const float from = before[i]["position"][axis].get<float>();
      most = std::max(most, std::fabs(after[i]["position"][axis].get<float>() - from));
    }
  }
  return most;
}
std::string TapAt(const Json& screen) {
  return "{\"tap\": [" + std::to_string(screen[0].get<float>()) + ", " + std::to_string(screen[1].get<float>()) +
         "]}\n";
}
std::set<std::string> Keys(const Json& object) {
  std::set<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.insert(key);
  return keys;
}

// Every file under the directory with its bytes.
std::map<std::string, std::string> Contents(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[fs::relative(entry.path(), dir).string()].assign(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

using KitSceneTest = DriverTest;

// The runner runs while a finger is down, along the generated road from its start; a drag
// to the right moves it to the right of its lane, within the lane's bounds; once the finger
// is up it stands.
TEST_F(KitSceneTest, TheRunnerRunsWhileHeldAndADragSteersIt) {
  const RunResult r = Run("--scene kit",
                          "{\"press\": [270, 500]}\n{\"advance\": 1}\n{\"dump\": \"ran\"}\n"
                          "{\"move\": [300, 500]}\n{\"move\": [340, 500]}\n"
                          "{\"move\": [400, 500]}\n{\"move\": [520, 500]}\n{\"release\": true}\n"
                          "{\"dump\": \"steered\"}\n{\"advance\": 0.5}\n{\"dump\": \"standing\"}\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto dumps = r.dumps();
  ASSERT_EQ(dumps.size(), 3u);
  const Json& ran = dumps[0]["kit"]["runner"];
  const Json& steered = dumps[1]["kit"]["runner"];
  const Json& standing = dumps[2]["kit"]["runner"];
  EXPECT_TRUE(ran["onPath"].get<bool>());
  EXPECT_TRUE(ran["grounded"].get<bool>());
  EXPECT_GT(ran["distance"].get<float>(), 5.0f);  // six units a second, from its start
  EXPECT_GT(steered["distance"].get<float>(), ran["distance"].get<float>());
  EXPECT_GT(steered["lane"].get<float>(), 0.5f);
  EXPECT_LE(steered["lane"].get<float>(), 2.5f);  // the lane's half-width
  EXPECT_EQ(standing["distance"], steered["distance"]);
}

// A tap on the character throws it open; its parts fall, come to rest on the ground, stay
// together and report sleeping. A tap on the crates blows them apart.
TEST_F(KitSceneTest, ATapOpensARagdollWhosePartsFallAndComeToRest) {
  const RunResult first = Run("--scene kit", "{\"frames\": 1}\n{\"dump\": \"start\"}\n");
  ASSERT_EQ(first.code, 0) << first.err;
  const Json start = first.dumps().at(0)["kit"];
  ASSERT_EQ(start["character"]["state"], "Closed");
  ASSERT_EQ(start["crates"]["state"], "Closed");

  const RunResult r =
      Run("--scene kit", "{\"frames\": 1}\n" + TapAt(start["character"]["screen"]) +
                             "{\"advance\": 0.3}\n{\"dump\": \"thrown\"}\n"
                             "{\"advance\": 10}\n{\"dump\": \"rest\"}\n"
                             "{\"expect\": {\"kit.character.bodies.0.name\": \"Pelvis\", "
                             "\"kit.character.bodies.0.sleeping\": true, \"kit.character.bodies.6.sleeping\": true}}\n"
                             "{\"advance\": 1}\n{\"dump\": \"later\"}\n");
  ASSERT_EQ(r.code, 0) << r.err << r.out;
  const auto dumps = r.dumps();
  ASSERT_EQ(dumps.size(), 3u);
  const Json& thrown = dumps[0]["kit"]["character"];
  const Json& rest = dumps[1]["kit"]["character"];
  const Json& later = dumps[2]["kit"]["character"];
  EXPECT_EQ(thrown["state"], "Opened");
  EXPECT_GT(Lowest(thrown["bodies"]), Lowest(start["character"]["bodies"]));  // lifted off its feet
  EXPECT_GE(Lowest(rest["bodies"]), -0.1f);                                    // on the ground, not through it
  EXPECT_LT(Lowest(rest["bodies"]), 0.5f);
  EXPECT_EQ(Moved(rest["bodies"], later["bodies"]), 0.0f);  // asleep
  for (const auto& b : rest["bodies"]) {
    EXPECT_TRUE(b["sleeping"].get<bool>()) << b["name"];
    // Jointed: no part strays from the pelvis by more than the figure's height.
    const float dx = b["position"][0].get<float>() - rest["bodies"][0]["position"][0].get<float>();
    const float dz = b["position"][2].get<float>() - rest["bodies"][0]["position"][2].get<float>();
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

// The kit member has the members the driver's contract gives it, no more and no fewer.
TEST_F(KitSceneTest, TheKitMemberHasTheContractsMembers) {
  const RunResult r = Run("--headless --scene kit --frames 2 --dump");
  ASSERT_EQ(r.code, 0) << r.err;
  const Json kit = r.dumps().at(0)["kit"];
  using Names = std::set<std::string>;
  EXPECT_EQ(Keys(kit), (Names{"runner", "character", "crates", "post", "camera", "moneyActions"}));
  EXPECT_EQ(Keys(kit["runner"]), (Names{"position", "rotation", "lane", "distance", "onPath", "grounded", "screen"}));
  for (const char* rig : {"character", "crates"}) {
    SCOPED_TRACE(rig);
    EXPECT_EQ(Keys(kit[rig]), (Names{"state", "screen", "bodies"}));
    ASSERT_FALSE(kit[rig]["bodies"].empty());
    for (const auto& body : kit[rig]["bodies"]) {
      EXPECT_EQ(Keys(body), (Names{"name", "position", "sleeping"}));
      EXPECT_TRUE(body["name"].is_string());
      EXPECT_EQ(body["position"].size(), 3u);
      EXPECT_FALSE(body["sleeping"].get<bool>());  // closed: moved by the animation, not the world
    }
  }
  EXPECT_EQ(kit["character"]["bodies"].size(), 7u);
  EXPECT_EQ(kit["crates"]["bodies"].size(), 6u);
  EXPECT_EQ(Keys(kit["post"]), (Names{"turn", "flagTurn"}));
  EXPECT_EQ(kit["camera"].size(), 3u);
  EXPECT_TRUE(kit["moneyActions"].is_number_integer());
}

// The post turns a quarter a second; its flag keeps its own world turn. The money sample
// acts every half to two seconds.
TEST_F(KitSceneTest, ThePostTurnsItsFlagKeepsStillAndTheMoneySampleActs) {
  const RunResult r =
      Run("--scene kit", "{\"frames\": 1}\n{\"dump\": \"a\"}\n{\"advance\": 0.5}\n{\"dump\": \"b\"}\n"
                         "{\"advance\": 3}\n{\"dump\": \"c\"}\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto dumps = r.dumps();
  ASSERT_EQ(dumps.size(), 3u);
  const float turned = dumps[1]["kit"]["post"]["turn"].get<float>() - dumps[0]["kit"]["post"]["turn"].get<float>();
  EXPECT_NEAR(std::remainder(turned, 360.0f), 45.0f, 1.0f);
  EXPECT_NEAR(dumps[1]["kit"]["post"]["flagTurn"].get<float>(), 0.0f, 1e-3f);
  EXPECT_GE(dumps[2]["kit"]["moneyActions"].get<int>(), 2);
}

// A kit run given the player's save directory, played with drags, taps and the money
// sample's gains for a while, leaves every file in it byte for byte as it was, headless and
// in the window; a directory that does not exist is not made.
TEST_F(KitSceneTest, ARunOfTheDemoLeavesTheSaveDirectoryAsItWas) {
  const std::string save = Path("save");
  ASSERT_EQ(Run("--headless --save-dir " + save, "{\"advance\": 2}\n{\"click\": \"Sell\"}\n{\"advance\": 1}\n").code,
            0);
  const auto before = Contents(save);
  ASSERT_FALSE(before.empty());

  const RunResult r = Run("--scene kit --save-dir " + save,
                          "{\"press\": [270, 500]}\n{\"advance\": 1}\n{\"move\": [300, 500]}\n{\"release\": true}\n"
                          "{\"tap\": [100, 850]}\n{\"advance\": 5}\n{\"tap\": [100, 850]}\n{\"advance\": 1}\n"
                          "{\"dump\": \"played\"}\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const Json played = r.dumps().at(0);
  EXPECT_GT(played["kit"]["moneyActions"].get<int>(), 0);
  EXPECT_TRUE(played["store"].contains("MONEY")) << "the demo's money lives in its own store";
  EXPECT_EQ(Contents(save), before);
  EXPECT_NE(r.err.find("The kit scene plays on a store in memory: '" + save + "' is left as it is"), std::string::npos)
      << r.err;

  EXPECT_EQ(Run("--headless --scene kit --seconds 1 --save-dir " + Path("none")).code, 0);
  EXPECT_FALSE(fs::exists(Path("none")));

  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "xvfb-run is not installed, so there is no display to open a window on";
  }
  const RunResult window = RunCommand(
      "ALSOFT_DRIVERS=null ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" xvfb-run -a -s \"-screen 0 1280x1024x24\" " +
      std::string(BOILERWORKS_BINARY) + " --scene kit --frames 60 --save-dir " + save);
  if (window.code == 3 && window.err.find("this build has no window") != std::string::npos) {
    GTEST_SKIP() << "this build has no window";
  }
  ASSERT_EQ(window.code, 0) << window.err;
  EXPECT_EQ(Contents(save), before);
}

}  // namespace
#endif
