// A press on an upgrade button that cannot be bought is felt, silent, and changes nothing
// else: two games of the same seed, in one of which a finger presses the grey Add Route
// button and the Merge slot's placeholder, hold the same state object a second later (store,
// money, upgrades, cracks, welders, sounds, log, everything). Each pressed thing wobbles for
// a moment, without the squash of a purchase, and comes to rest as it was.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/StateDump.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/Upgrade.h"
#include "game/economy/UpgradeManager.h"
#include "tests/support/InProcessScene.h"

namespace {

using Json = nlohmann::ordered_json;

// The turn of a node about the screen's axis, -180 to 180 degrees.
float Turn(const engine::Node& node) {
  const float z = node.localEulerAngles().z;
  return z > 180.0f ? z - 360.0f : z;
}

struct Pressed {
  const char* name;
  engine::Node* node;
};

class UpgradePressTest : public ::testing::Test {
 protected:
  // A game of two seconds: the panel has slid in, nothing can be bought yet.
  void Start() {
    engine::EngineOptions options;
    options.seed = 7;
    game_.Start(std::move(options));
    game_.Frames(120);
  }

  void Press(const engine::Node& node) {
    const engine::Vector2 at = node.GetComponent<engine::ui::RectTransform>()->screenRect().center();
    game_.Frame({engine::Touch{0, at, {0.0f, 0.0f}, engine::TouchPhase::Began}});
    game_.Frame({engine::Touch{0, at, {0.0f, 0.0f}, engine::TouchPhase::Ended}});
  }

  InProcessScene game_;
};

TEST_F(UpgradePressTest, APressOnAGreyButtonWobblesAndClicksAndChangesNothingElse) {
  Start();
  game_.Frames(4 + 60);
  const Json untouched = app::BuildState("");

  Start();
  Upgrade* addRoute = UpgradeManager::Instance()->GetUpgrade(UpgradeTypes::AddRoute);
  ASSERT_NE(addRoute, nullptr);
  ASSERT_FALSE(addRoute->available()) << "Add Route can be bought two seconds into a fresh game";
  engine::Node* placeholder = UpgradeManager::Instance()->node().Find("MergeSlot/MergePlaceholder");
  ASSERT_NE(placeholder, nullptr);
  ASSERT_TRUE(placeholder->activeInHierarchy()) << "no merge is possible, yet the placeholder is hidden";
  const std::vector<Pressed> pressed = {{"Add Route", &addRoute->node()}, {"the placeholder", placeholder}};
  for (const Pressed& p : pressed) Press(*p.node);
  game_.Frames(3);
  for (const Pressed& p : pressed) {
    EXPECT_GT(std::fabs(Turn(*p.node)), 1.0f) << p.name << " does not wobble";
    EXPECT_EQ(p.node->localScale(), engine::Vector3(1.0f)) << p.name << " squashes as if bought";
  }
  game_.Frames(57);
  for (const Pressed& p : pressed) EXPECT_EQ(Turn(*p.node), 0.0f) << p.name << " does not come to rest";
  Json touched = app::BuildState("");

  // Silent and changing nothing: the state, its sounds included, is the untouched game's.
  EXPECT_EQ(touched, untouched) << "the diff: " << Json::diff(untouched, touched).dump();
}

}  // namespace
