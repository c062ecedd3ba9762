/*
 * Checks an upgrade button from its stored level through its cost, texts and enabled look to a
 * purchase. A press stores the new level, announces the purchase and updates the texts at once,
 * and the cost leaves the balance a frame later. The look is refreshed by a validation, which a
 * change of the balance sets off, so several tests change the balance to see a new state. Tests
 * that need other costs or limits alter a record before building the scene from it.
 */
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/store/SaveStore.h"
#include "tests/support/UpgradeFixture.h"

TEST_F(UpgradeTest, AFreshStoreCreatesEveryLevelAtZeroAndShowsLevelOneAtTheStartCost) {
  Build(AllFive());
  Frames(1);
  for (Upgrade* b : all) {
    const char* key = UpgradeTypesName(b->type());
    SCOPED_TRACE(key);
    ASSERT_TRUE(engine().Service<engine::SaveStore>().store().HasKey(key));
    // The default of -1 would show up if the key were missing, so a 0 here is a level that was
    // really written.
    EXPECT_EQ(engine().Service<engine::SaveStore>().store().GetInt(key, -1), 0);
    EXPECT_EQ(b->currCost(), 300);
    EXPECT_EQ(b->moneyText->text(), "300<sprite=0>");
    EXPECT_TRUE(LooksDisabled(*b)) << "no money yet";
    if (b->type() == UpgradeTypes::AddWelder) {
      EXPECT_EQ(b->levelText->text(), "") << "the welder button shows its capacity instead";
    } else {
      EXPECT_EQ(b->levelText->text(), "Level 1");
    }
  }
}

TEST_F(UpgradeTest, AButtonHiddenFromTheStartIsPricedAndValidatedOnBalanceChanges) {
  // Stored level 2 means the next purchase is the third: it costs 303 and the label reads \"Level
  // 3\".
  engine().Service<engine::SaveStore>().store().SetInt("Merge", 2);
  Build(AllFive(), 302.0f);
  Raise(EventManager::OnWeldSystemUpdated, true, false);  // hides Merge before its first frame
  Frames(1);
  Upgrade& merge = *button(UpgradeTypes::Merge);
  EXPECT_EQ(merge.currCost(), 303);
  EXPECT_EQ(merge.levelText->text(), "Level 3");
  EXPECT_EQ(merge.headLineText->text(), "Merge");
  // The balance goes from 302 to 302.5 and then to 303, so the second step meets the cost exactly
  // and covers it.
  Give(0.5f);
  EXPECT_FALSE(merge.available()) << "302.5 does not cover 303";
  Give(0.5f);
  EXPECT_TRUE(merge.available());
}

TEST_F(UpgradeTest, TheCostFollowsTheLevelOneTruncatedStepAtATime) {
  const UpgradeDataSO defaults = Record(UpgradeTypes::Income);
  // The steps between neighbours are 1, 2, 3, 5, 6, 7, 8, 10, 11 and 12, which match 1.25 times
  // the level with each product truncated. Truncating just the total would give 307 at level 3
  // (300 + 7.5), not 306.
  const std::vector<int> costs = {300, 301, 303, 306, 311, 317, 324, 332, 342, 353, 365};
  for (int level = 0; level <= 10; ++level) EXPECT_EQ(Upgrade::CostAtLevel(defaults, level), costs[level]) << level;
  EXPECT_EQ(Upgrade::CostAtLevel(defaults, -3), 300) << "a level below 0 adds nothing";

  UpgradeDataSO steep = defaults;
  // With a factor of 1e9 the first few steps already pass the largest int, about 2.147e9, so the
  // sum must be held there and not wrap.
  steep.SetUpgradeCostIncreaseFactor(1.0e9f);
  EXPECT_EQ(Upgrade::CostAtLevel(steep, 5), std::numeric_limits<int>::max()) << "the sum stops at the int range";

  // A stored level is priced and shown as such.
  engine().Service<engine::SaveStore>().store().SetInt("Income", 4);
  Build({{defaults, "Income"}});
  Frames(1);
  EXPECT_EQ(button(UpgradeTypes::Income)->currUpgradeLevel, 4);
  EXPECT_EQ(button(UpgradeTypes::Income)->currCost(), 311);
  EXPECT_EQ(button(UpgradeTypes::Income)->levelText->text(), "Level 5");
}

TEST_F(UpgradeTest, TheTitleBreaksAtItsFirstLineBreakAndKeepsTwoPieces) {
  struct Case {
    const char* title;
    const char* headline;
    int lines;
  };
  // The third piece of \"One<br>Two<br>Three\" is dropped. A title that starts with the break
  // keeps an empty first line, and an empty title has no lines at all.
  for (const Case& c : {Case{"Add<br>Welder", "Add\nWelder", 2}, Case{"One<br>Two<br>Three", "One\nTwo", 2},
                        Case{"Sell", "Sell", 1}, Case{"", "", 0}, Case{"<br>Tail", "\nTail", 2}}) {
    SCOPED_TRACE(c.title);
    Restart();
    // The list still holds the buttons of the scene before; without clearing it, all[0] would not
    // be the new one.
    all.clear();
    Build({{Record(UpgradeTypes::Merge), c.title}});
    Frames(1);
    EXPECT_EQ(all[0]->headLineText->text(), c.headline);
    EXPECT_EQ(all[0]->headLineText->lineCount(), c.lines);
  }
}

TEST_F(UpgradeTest, APurchaseTakesEffectBeforeItsCostLeavesTheBalance) {
  Build(AllFive(), 1000.0f);
  Frames(1);
  // The journal notes the stored level and the balance at the moment a purchase is announced.
  // Reading them after the click could not tell which came first.
  Purchases heard;
  Upgrade& income = *button(UpgradeTypes::Income);
  ASSERT_TRUE(LooksEnabled(income));
  income.OnClickUpgrade();

  ASSERT_EQ(heard.Types(), std::vector<UpgradeTypes>{UpgradeTypes::Income});
  EXPECT_EQ(std::get<Upgrade*>(heard.All()[0]), &income);
  EXPECT_EQ(heard[0].Note<AtPurchase>().storedLevel, 1) << "the level is stored before the purchase is announced";
  EXPECT_FLOAT_EQ(heard[0].Note<AtPurchase>().balance, 1000.0f) << "the cost is still pending";
  EXPECT_EQ(played(), std::vector<std::string>{SoundTypes::OnUpgradeSelected});
  EXPECT_EQ(income.animator->TriggerCount("shouldPlay"), 1);
  EXPECT_EQ(income.levelText->text(), "Level 2");
  EXPECT_EQ(income.moneyText->text(), "301<sprite=0>");

  Frames(1);
  EXPECT_FLOAT_EQ(balance(), 700.0f);
  EXPECT_FLOAT_EQ(engine().Service<engine::SaveStore>().store().GetFloat("MONEY", -1.0f), 700.0f);
  EXPECT_TRUE(LooksEnabled(income)) << "700 still covers 301";
  EXPECT_TRUE(LooksEnabled(*button(UpgradeTypes::Merge)));
}

TEST_F(UpgradeTest, TheTenthPurchaseShowsMaxAndLaterPressesDoNothing) {
  Build(AllFive(), 10000.0f);
  Frames(1);
  Purchases heard;
  // Ten calls give ten purchases, so Buy gets past the press lock between them. The balance is
  // read below without another frame, so it also waits for the cost to land.
  for (int i = 0; i < 10; ++i) Buy(UpgradeTypes::Income);
  Upgrade& income = *button(UpgradeTypes::Income);
  EXPECT_EQ(heard.size(), 10u);
  EXPECT_EQ(income.currUpgradeLevel, 10);
  EXPECT_EQ(engine().Service<engine::SaveStore>().store().GetInt("Income", -1), 10);
  EXPECT_FLOAT_EQ(balance(), 10000.0f - 3189.0f) << "300 + 301 + ... + 353";
  EXPECT_EQ(income.moneyText->text(), "MAX");
  EXPECT_TRUE(LooksDisabled(income));
  EXPECT_TRUE(income.HasReachedLimit());

  // The eleventh press must change neither the count nor the money: the balance below differs just
  // by the 5 given afterwards.
  Buy(UpgradeTypes::Income);
  Give(5.0f);  // a validation after the limit keeps "MAX"
  EXPECT_EQ(heard.size(), 10u);
  EXPECT_EQ(income.moneyText->text(), "MAX");
  EXPECT_FLOAT_EQ(balance(), 10000.0f - 3189.0f + 5.0f);
}

TEST_F(UpgradeTest, WithoutALimitTheButtonKeepsSelling) {
  UpgradeDataSO unlimited = Record(UpgradeTypes::AddRoute);
  // A maximum of 0 stands for no limit. Twelve purchases go past the ten at which the default
  // record stops.
  unlimited.SetMaxUpgradeCount(0);
  Build({{unlimited, "Add<br>Route"}}, 100000.0f);
  Frames(1);
  for (int i = 0; i < 12; ++i) Buy(UpgradeTypes::AddRoute);
  EXPECT_EQ(all[0]->currUpgradeLevel, 12);
  EXPECT_FALSE(all[0]->HasReachedLimit());
  EXPECT_TRUE(LooksEnabled(*all[0]));
}

TEST_F(UpgradeTest, PressesWithinTheLockBuyOnceWhateverTheTimeScale) {
  Build(AllFive(), 10000.0f);
  Frames(1);
  Purchases heard;
  // The second flag says that a merge is possible; with it false the Merge button would be hidden.
  Raise(EventManager::OnWeldSystemUpdated, true, true);
  engine::Time::SetTimeScale(0.0f);
  Upgrade& merge = *button(UpgradeTypes::Merge);
  merge.OnClickUpgrade();
  merge.OnClickUpgrade();
  Frames(6);  // 0.1 s of real time
  merge.OnClickUpgrade();
  EXPECT_EQ(heard.size(), 1u);
  // Thirteen frames have now passed since the first press, about 0.217 s, just over the lock.
  Frames(7);  // past 0.2 s of real time, with the game's clock stopped
  merge.OnClickUpgrade();
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_EQ(merge.currUpgradeLevel, 2);
  // The time scale is set through a static call, so it is put back before the test ends.
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(UpgradeTest, AButtonBelowItsCostIgnoresPressesUntilABalanceChangeMakesItAvailable) {
  Build(AllFive(), 299.0f);
  Frames(1);
  Purchases heard;
  Upgrade& route = *button(UpgradeTypes::AddRoute);
  EXPECT_TRUE(LooksDisabled(route));
  EXPECT_EQ(route.moneyText->text(), "300<sprite=0>");
  route.OnClickUpgrade();
  Frames(1);
  EXPECT_TRUE(heard.empty());
  EXPECT_FLOAT_EQ(balance(), 299.0f);
  EXPECT_TRUE(played().empty()) << "a refused press is silent";

  // This brings the balance to 300, exactly the cost, which is enough to buy.
  Give(1.0f);
  EXPECT_TRUE(LooksEnabled(route)) << "the change of the balance re-validated it";
  route.OnClickUpgrade();
  EXPECT_EQ(heard.size(), 1u);
  Frames(1);
  EXPECT_FLOAT_EQ(balance(), 0.0f) << "a spend of the whole balance is allowed";
  // The balance is now 0 and the next level costs 301, so the landing of the cost has refreshed
  // the look as well.
  EXPECT_TRUE(LooksDisabled(route));
}

TEST_F(UpgradeTest, TheWelderButtonShowsItsCapacityAndNeedsARouteWithRoom) {
  Build(AllFive(), 1000.0f);
  Frames(1);
  Upgrade& add = *button(UpgradeTypes::AddWelder);
  Raise(EventManager::OnSendActiveWelderCapacityInfo, 3, 8);
  EXPECT_EQ(add.levelText->text(), "3/8");
  EXPECT_EQ(button(UpgradeTypes::Merge)->levelText->text(), "Level 1") << "only the welder button hears it";

  Raise(EventManager::OnWeldSystemUpdated, false, false);
  EXPECT_TRUE(LooksEnabled(add)) << "the room flag alone does not refresh the button";
  Purchases heard;
  // The button still looks enabled, so the press itself must check for room; relying on the look
  // would sell a welder with no place to go.
  add.OnClickUpgrade();
  EXPECT_TRUE(heard.empty()) << "no route has room";
  // A change of the balance forces a validation, which now takes the missing room into account
  // although the money suffices.
  Give(1.0f);
  EXPECT_TRUE(LooksDisabled(add));
  EXPECT_EQ(add.moneyText->text(), "300<sprite=0>");

  Raise(EventManager::OnWeldSystemUpdated, true, false);
  Give(1.0f);
  EXPECT_TRUE(LooksEnabled(add));
  add.OnClickUpgrade();
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_EQ(add.levelText->text(), "3/8") << "a purchase leaves the capacity text alone";
}

TEST_F(UpgradeTest, SellingPaysThePriceThroughTheIncrementAndTakesNoMoney) {
  UpgradeDataSO free = Record(UpgradeTypes::Sell);
  // A start cost of 0 and a factor of 0 keep the cost at 0 at each level, so any change of the
  // balance would come from somewhere else.
  free.SetUpgradeStartCost(0);
  free.SetUpgradeCostIncreaseFactor(0.0f);
  free.SetMaxUpgradeCount(0);
  Build({{free, "Sell"}});
  Frames(1);
  ChannelJournal heard{EventManager::OnMoneyIncrement};
  auto increments = [&] { return heard.Slots<float>(EventManager::OnMoneyIncrement, 0); };

  Upgrade& sell = *button(UpgradeTypes::Sell);
  EXPECT_TRUE(LooksDisabled(sell)) << "the water is not sellable yet";
  Raise(EventManager::OnSendCurrentSellPrice, 57.9f);
  EXPECT_EQ(sell.moneyText->text(), "57<sprite=0>") << "the price is shown truncated";
  sell.OnClickUpgrade();
  EXPECT_TRUE(increments().empty());

  Raise(EventManager::OnWaterSellStateUpdate, true);
  EXPECT_TRUE(LooksEnabled(sell)) << "the sell button re-validates on the sell state";
  EXPECT_EQ(sell.moneyText->text(), "0<sprite=0>") << "a validation writes the cost until the next price";
  sell.OnClickUpgrade();
  // The full 57.9 is paid out: the truncation to 57 concerns the label alone, and the label
  // showing 0 at this moment does not touch the price.
  EXPECT_EQ(increments(), std::vector<float>{57.9f});
  Frames(1);
  // Raising the increment does not credit anything in this scene, so the button merely announces
  // the amount and leaves the paying to a listener.
  EXPECT_FLOAT_EQ(balance(), 0.0f) << "no cost was taken";
  EXPECT_EQ(sell.currUpgradeLevel, 1);
}
