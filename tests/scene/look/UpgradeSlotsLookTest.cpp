// The upgrade row keeps five fixed slots: a fresh game (no merge possible) and a game with
// three equal welders (Merge shown) draw every button at the same place, five across the
// bottom of the screen in the slots' order, each painted in a button's colour there. While
// Merge is hidden its slot shows the quiet placeholder instead: drawn there (hiding it changes
// the pixels), in no button's colour, saying what brings a merge.
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "game/economy/Upgrade.h"
#include "game/economy/UpgradeManager.h"
#include "tests/scene/look/SceneOnScreen.h"

namespace look {
namespace {

// The buttons' fills as the screen paints them, available and not.
const Rgb kButtonOn{46, 158, 242};
const Rgb kButtonOff{107, 115, 128};
bool IsButtonColour(Rgb c) { return Distance(c, kButtonOn) <= 24 || Distance(c, kButtonOff) <= 24; }

// Inside a slot, clear of its pictures and texts: near its left and right edges, around the
// middle of its height.
std::vector<engine::Vector2> FillPoints(const engine::ui::Rect& r) {
  std::vector<engine::Vector2> points;
  for (const float x : {0.09f, 0.91f}) {
    for (const float y : {0.4f, 0.5f, 0.6f}) points.push_back(r.min + r.size * engine::Vector2(x, y));
  }
  return points;
}

engine::ui::Rect ScreenRect(const engine::Node& node) {
  return node.GetComponent<engine::ui::RectTransform>()->screenRect();
}

std::shared_ptr<engine::MemoryStore> ThreeEqualWelders() {
  auto store = std::make_shared<engine::MemoryStore>();
  store->SetString("WeldSystemSaveData", R"({"routeCount":1,"welderCounts":[3,0,0,0,0]})");
  return store;
}

class UpgradeSlotsLookTest : public LookTest {
 protected:
  // The game two seconds in, the panel come to rest: each button's rectangle on the screen
  // and the frame; nothing when the scene cannot be drawn here.
  std::optional<Frame> Settled(std::shared_ptr<engine::MemoryStore> store,
                               std::map<UpgradeTypes, engine::ui::Rect>& rects) {
    if (!Open(std::move(store))) return std::nullopt;
    scene().Steps(120);
    for (UpgradeTypes type : kAllUpgradeTypes) {
      rects[type] = ScreenRect(UpgradeManager::Instance()->GetUpgrade(type)->node());
    }
    return scene().Draw();
  }

  static engine::Node& Placeholder() { return *UpgradeManager::Instance()->node().Find("MergeSlot/MergePlaceholder"); }
  static engine::Node& MergeButton() { return UpgradeManager::Instance()->GetUpgrade(UpgradeTypes::Merge)->node(); }
};

TEST_P(UpgradeSlotsLookTest, EveryButtonKeepsItsSlotAndMergesSlotShowsAPlaceholderWhileItIsHidden) {
  std::map<UpgradeTypes, engine::ui::Rect> shownRects;
  const std::optional<Frame> shownFrame = Settled(ThreeEqualWelders(), shownRects);
  if (!shownFrame) return;
  const Frame& shown = *shownFrame;
  ASSERT_TRUE(MergeButton().activeSelf()) << "three equal welders, yet no merge is offered";
  ASSERT_FALSE(Placeholder().activeSelf()) << "the placeholder shows beside the Merge button";
  Keep("merge shown", shown);

  std::map<UpgradeTypes, engine::ui::Rect> hiddenRects;
  const std::optional<Frame> hiddenFrame = Settled(std::make_shared<engine::MemoryStore>(), hiddenRects);
  ASSERT_TRUE(hiddenFrame);
  const Frame& hidden = *hiddenFrame;
  ASSERT_FALSE(MergeButton().activeSelf()) << "a fresh game offers a merge";
  ASSERT_TRUE(Placeholder().activeSelf()) << "the Merge slot stands empty";
  Placeholder().SetActive(false);
  const Frame empty = scene().Draw();
  Placeholder().SetActive(true);
  Keep("merge hidden", hidden);
  Keep("merge hidden, without the placeholder", empty);

  float left = -1.0f;
  for (UpgradeTypes type : kAllUpgradeTypes) {
    SCOPED_TRACE(UpgradeTypesName(type));
    const engine::ui::Rect& r = shownRects[type];
    EXPECT_NEAR(hiddenRects[type].center().x, r.center().x, 0.5f) << "the button moves sideways";
    EXPECT_NEAR(hiddenRects[type].center().y, r.center().y, 0.5f);
    EXPECT_GT(r.min.x, left) << "out of the slots' order, or overlapping the slot before";
    left = r.max().x;
    EXPECT_TRUE(shown.Contains(r.min) && shown.Contains(r.max() - engine::Vector2(1.0f))) << "off the screen";
    EXPECT_GT(r.min.y, shown.height() * 0.75f) << "not along the bottom";
    for (const engine::Vector2 p : FillPoints(r)) {
      EXPECT_TRUE(IsButtonColour(shown.Around(p))) << "no button drawn at " << p.x << ", " << p.y;
      if (type == UpgradeTypes::Merge) {
        EXPECT_FALSE(IsButtonColour(hidden.Around(p))) << "the placeholder looks like a button at " << p.x;
        EXPECT_GE(Distance(hidden.Around(p), empty.Around(p)), 12) << "no placeholder drawn at " << p.x;
      } else {
        EXPECT_TRUE(IsButtonColour(hidden.Around(p))) << "no button drawn at " << p.x << ", " << p.y;
      }
    }
  }
  const auto* hint = Placeholder().Find("Brings It");
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->GetComponent<engine::ui::RichTextLabel>()->text(), "3 alike");
}

INSTANTIATE_TEST_SUITE_P(Portrait, UpgradeSlotsLookTest, kScreens,
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

}  // namespace
}  // namespace look
