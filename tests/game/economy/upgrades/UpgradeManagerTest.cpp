/*
 * Checks the manager that registers upgrade buttons by type, answers for their levels and values,
 * passes on their purchases and slides their panel in and out. Registration happens once at
 * creation and decides the rest: a button left out can still sell, but its purchase is not
 * announced. Shown and hidden are states reached at the end of a slide, so calls made during one
 * are tested apart.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SaveStore.h"
#include "engine/tween/Ease.h"
#include "tests/support/UpgradeFixture.h"

namespace {

bool LogHas(engine::Engine& e, const std::string& part) {
  for (const auto& line : e.log().Lines()) {
    if (line.text.find(part) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

TEST_F(UpgradeTest, UpgradeValuesFollowTheLevelEitherWay) {
  struct Case {
    int level;
    bool negative;
    float value;
  };
  // The value is 1 plus or minus 0.05 per level: level 4 gives 1.2, and level 10 counted downwards
  // gives 0.5.
  for (const Case& c : {Case{0, false, 1.0f}, Case{4, false, 1.2f}, Case{2, true, 0.9f}, Case{10, true, 0.5f}}) {
    SCOPED_TRACE(c.level);
    Restart();
    all.clear();
    // The level is stored before Build, so the new buttons start from it.
    engine().Service<engine::SaveStore>().store().SetInt("Income", c.level);
    Build(AllFive());
    EXPECT_NEAR(manager->GetUpgradeValue(UpgradeTypes::Income, c.negative), c.value, 1e-6);
    EXPECT_EQ(manager->GetUpgradeLevel(UpgradeTypes::Income), c.level);
  }
}

TEST_F(UpgradeTest, OnlyButtonsActiveAtCreationAreRegisteredAndTheFirstOfATypeStays) {
  // Both Income buttons are active and compete for one slot; the third entry's false makes it
  // inactive at creation.
  Build({{Record(UpgradeTypes::Income), "first"},
         {Record(UpgradeTypes::Income), "second"},
         {Record(UpgradeTypes::AddRoute), "hidden", false}});
  EXPECT_EQ(manager->GetUpgrade(UpgradeTypes::Income), all[0]);
  EXPECT_TRUE(LogHas(engine(), "a second Income button")) << "the duplicate is reported";
  EXPECT_EQ(manager->GetUpgrade(UpgradeTypes::AddRoute), nullptr);

  EXPECT_FLOAT_EQ(manager->GetUpgradeValue(UpgradeTypes::AddRoute, false), 0.0f);
  EXPECT_EQ(manager->GetUpgradeLevel(UpgradeTypes::Sell), 0);
  EXPECT_TRUE(LogHas(engine(), "asked for Sell, which has no button"));

  // The inactive button, shown later, sells without anyone hearing it.
  Purchases heard;
  engine().Service<engine::SaveStore>().store().SetFloat("MONEY", 0.0f);
  // 1000 covers the three presses below at about 300 each, so silence cannot come from a lack of
  // money.
  Give(1000.0f);
  all[2]->node().SetActive(true);
  Frames(1);
  all[2]->OnClickUpgrade();
  all[1]->OnClickUpgrade();
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(all[2]->currUpgradeLevel, 1);
  all[0]->OnClickUpgrade();
  EXPECT_EQ(heard.Types(), std::vector<UpgradeTypes>{UpgradeTypes::Income});
}

TEST_F(UpgradeTest, EveryRegisteredButtonIsRevalidatedOnABalanceChange) {
  Build(AllFive());
  Frames(1);
  for (Upgrade* b : all) EXPECT_TRUE(LooksDisabled(*b));
  Give(300.0f);
  // Money alone does not enable the Sell button; it also needs the water to be sellable.
  Raise(EventManager::OnWaterSellStateUpdate, true);
  for (Upgrade* b : all) EXPECT_TRUE(LooksEnabled(*b)) << UpgradeTypesName(b->type());
}

TEST_F(UpgradeTest, TheMergeButtonFollowsWhetherAMergeIsPossible) {
  Build(AllFive());
  Frames(1);
  engine::Node& merge = button(UpgradeTypes::Merge)->node();
  Raise(EventManager::OnWeldSystemUpdated, true, false);
  EXPECT_FALSE(merge.activeSelf());
  Raise(EventManager::OnWeldSystemUpdated, true, true);
  EXPECT_TRUE(merge.activeSelf());
}

TEST_F(UpgradeTest, ThePanelSlidesInWithAnExponentialEaseAndCountsAsShownWhenItArrives) {
  Build(AllFive());
  manager->SetVisibility(true);
  // The slide's first update comes with the first frame; 0.75 s is 45 frames.
  Frames(22);
  // The slide runs 720 units, from -500 to 220. At 22 of 45 frames the ease has covered about 97
  // percent, which puts the panel near 196.
  const float expected = -500.0f + 720.0f * engine::Evaluate(engine::Ease::OutExpo, 22.0f / 45.0f);
  EXPECT_NEAR(panel->anchoredPosition().y, expected, 1e-3);
  EXPECT_GT(panel->anchoredPosition().y, 150.0f) << "ease-out-expo covers most of the way early";
  EXPECT_FALSE(manager->IsVisible());

  manager->SetVisibility(false);  // ignored: not shown yet
  // With the 22 frames before, this makes 52, past the 45 of the slide. Had the hide been
  // accepted, the panel would not rest at 220.
  Frames(30);
  EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 220.0f);
  EXPECT_TRUE(manager->IsVisible());

  // The panel is moved off its place by hand, so that a slide started by the next call would show.
  panel->SetAnchoredPosition({0.0f, 100.0f});
  manager->SetVisibility(true);  // already shown: nothing moves
  Frames(10);
  EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 100.0f);

  manager->SetVisibility(false);
  Frames(50);
  EXPECT_FLOAT_EQ(panel->anchoredPosition().y, UpgradeManager::kHiddenY);
  EXPECT_FALSE(manager->IsVisible());
}
