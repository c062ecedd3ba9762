/*
 * Follows a change of money through MoneyManager. OnMoneyAction accepts or refuses it and writes
 * the store at once; the balance in memory, the event and the play come when the change lands, at
 * the next tween update or, for an animated gain, after about a second. The label then counts to
 * the new balance over 0.2 s. Each test calls Build before money(), and Frames moves time on by
 * sixtieths of a second.
 */
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "tests/support/MoneyFixture.h"

// 250.75 shows as 250, so the fraction is cut and not rounded, while 1234.5 is shortened to 1.23k.
TEST_F(MoneyTest, TheBalanceIsLoadedAtCreationAndShownWithoutAnEvent) {
  struct Case {
    std::optional<float> stored;
    float balance;
    const char* text;
  };
  for (const Case& c : {Case{std::nullopt, 0.0f, "0"}, Case{250.75f, 250.75f, "250"}, Case{1234.5f, 1234.5f, "1.23k"}}) {
    SCOPED_TRACE(c.text);
    Restart();
    // Listens before Build, so that an event raised while the balance loads would be counted.
    MoneyChanges changes;
    EXPECT_EQ(MoneyManager::Instance(), nullptr) << "no manager before its scene";
    Build(c.stored);
    ASSERT_NE(MoneyManager::Instance(), nullptr);
    EXPECT_FLOAT_EQ(money().currentMoney(), c.balance);
    EXPECT_EQ(label->text(), c.text);
    Frames(2);
    EXPECT_EQ(changes.size(), 0u);
    EXPECT_EQ(plays(), 0);
  }
}

TEST_F(MoneyTest, HasEnoughBudgetIncludesTheWholeBalance) {
  Build(100.0f);
  EXPECT_TRUE(money().HasEnoughBudget(99.5f));
  EXPECT_TRUE(money().HasEnoughBudget(100.0f));
  EXPECT_FALSE(money().HasEnoughBudget(100.5f));
}

TEST_F(MoneyTest, AGainLandsAtTheNextTweenUpdateStoresRaisesAndPlays) {
  Build(100.0f);
  MoneyChanges changes;
  money().OnMoneyAction({1, 2, 3}, 50.0f, false, false);
  EXPECT_FLOAT_EQ(money().currentMoney(), 100.0f) << "pending until the delayed call";
  // A pending gain cannot be spent yet, although the store already includes it.
  EXPECT_FALSE(money().HasEnoughBudget(150.0f));
  EXPECT_FLOAT_EQ(stored(), 150.0f) << "stored at once, with the action that asked for it";
  EXPECT_EQ(changes.size(), 0u);
  EXPECT_EQ(canvasNode->childCount(), 1u) << "no flying element without animation";

  Frames(1);
  EXPECT_FLOAT_EQ(money().currentMoney(), 150.0f);
  EXPECT_FLOAT_EQ(stored(), 150.0f);
  EXPECT_EQ(changes.size(), 1u);
  EXPECT_FLOAT_EQ(changes[0].Note<float>(), 150.0f) << "raised after the store write";
  EXPECT_EQ(plays(), 1);

  // The label counts linearly from 100 to 150 over 0.2 s (12 frames).
  std::vector<int> counted;
  // Twelve frames of counting and two to spare. After the sixth, 0.1 s in, the label should read
  // 100 + 50 * 6 / 12 = 125; an ease-in or ease-out curve would be well off that.
  for (int i = 0; i < 14; ++i) {
    Frames(1);
    counted.push_back(shown());
  }
  EXPECT_GE(counted.front(), 100);
  EXPECT_LT(counted.front(), 110);
  EXPECT_NEAR(counted[5], 125, 1) << "half way at 0.1 s: linear";
  for (std::size_t i = 1; i < counted.size(); ++i) EXPECT_GE(counted[i], counted[i - 1]);
  EXPECT_EQ(label->text(), "150");
  EXPECT_EQ(changes.size(), 1u);
  EXPECT_EQ(plays(), 1);
}

TEST_F(MoneyTest, ASpendAboveTheBalanceIsRefusedAndOneOfExactlyTheBalanceIsNot) {
  Build(100.0f);
  MoneyChanges changes;
  money().OnMoneyAction({0, 0, 0}, -100.5f, true, false);
  EXPECT_EQ(canvasNode->childCount(), 1u) << "no flying element either";
  // One and a half seconds is longer than an animated change takes to land, so a spend accepted by
  // mistake would have shown by now.
  Frames(90);
  EXPECT_FLOAT_EQ(money().currentMoney(), 100.0f);
  EXPECT_FLOAT_EQ(stored(), 100.0f);
  EXPECT_EQ(changes.size(), 0u);
  EXPECT_EQ(plays(), 0);
  EXPECT_EQ(label->text(), "100");

  money().OnMoneyAction({0, 0, 0}, -100.0f, false, false);
  Frames(15);
  EXPECT_FLOAT_EQ(money().currentMoney(), 0.0f);
  EXPECT_FLOAT_EQ(stored(), 0.0f);
  EXPECT_EQ(changes.size(), 1u);
  EXPECT_EQ(label->text(), "0");
}

// Changes land in the order they were asked for, each with its own event and play: 100 + 50 = 150,
// + 25 = 175, - 100 = 75. The refused one adds to neither count.
TEST_F(MoneyTest, ChangesOfOneFrameAllLandAndTheLabelCountsTheLastOne) {
  Build(100.0f);
  MoneyChanges changes;
  money().OnMoneyAction({0, 0, 0}, 50.0f, false, false);
  money().OnMoneyAction({0, 0, 0}, 25.0f, false, false);
  money().OnMoneyAction({0, 0, 0}, -100.0f, false, false);  // checked against 100, the balance now
  money().OnMoneyAction({0, 0, 0}, -101.0f, false, false);  // refused: 100 < 101
  Frames(1);
  EXPECT_FLOAT_EQ(money().currentMoney(), 75.0f);
  EXPECT_FLOAT_EQ(stored(), 75.0f);
  EXPECT_EQ(changes.size(), 3u);
  EXPECT_EQ(plays(), 3);

  // The last change counts down from 175, the balance before it, to 75.
  Frames(3);
  // Three of the twelve frames in, a linear count from 175 to 75 stands near 150.
  EXPECT_LT(shown(), 175);
  EXPECT_GT(shown(), 75);
  Frames(12);
  EXPECT_EQ(label->text(), "75");
}

TEST_F(MoneyTest, TheDebugControlsAddAtOnce) {
  struct Case {
    // A pointer to member lets one loop body drive both controls. The balance starts at zero, so
    // the one expected is the amount added.
    void (MoneyManager::*add)();
    float balance;
    const char* text;
  };
  for (const Case& c : {Case{&MoneyManager::AddMoney, 1000.0f, "1k"}, Case{&MoneyManager::AddMoney100M, 1.0e8f, "100M"}}) {
    SCOPED_TRACE(c.text);
    Restart();
    Build();
    MoneyChanges changes;
    (money().*c.add)();
    Frames(1);
    EXPECT_FLOAT_EQ(money().currentMoney(), c.balance);
    EXPECT_FLOAT_EQ(stored(), c.balance);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(canvasNode->childCount(), 1u);
    Frames(15);
    EXPECT_EQ(label->text(), c.text);
  }
}

TEST_F(MoneyTest, ChangesStillPendingWhenTheManagerGoesAreAlreadySavedAndNeverAnnounced) {
  Build(100.0f);
  MoneyChanges changes;
  money().OnMoneyAction({0, 0, 0}, 50.0f, false, false);
  Frames(1);  // the gain lands
  money().OnMoneyAction({0, 0, 0}, 30.0f, false, false);
  money().OnMoneyAction({0, 0, 0}, -120.0f, false, false);
  money().OnMoneyAction({0, 0, 0}, -500.0f, false, false);  // refused: it never counts
  // Two accepted changes are still pending here. The frames that follow would let a leftover
  // delayed call run, and it would show as a second event or play.
  engine::Destroy(money().node());
  Frames(3);
  EXPECT_FLOAT_EQ(stored(), 60.0f) << "150 + 30 - 120, saved as they were asked for";
  EXPECT_EQ(changes.size(), 1u) << "only the change that landed was announced";
  EXPECT_EQ(plays(), 1);
  EXPECT_EQ(MoneyManager::Instance(), nullptr);

}

// A spend that lands while a gain is still flying no longer counts as pending: the whole
// balance it leaves is spendable, and the gain on its way is not yet.
TEST_F(MoneyTest, ASpendThatLandsWhileAGainIsFlyingStopsCountingAsPending) {
  Build(100.0f);
  money().OnMoneyAction({0, 0, 0}, 50.0f, true, false);   // lands in a second
  money().OnMoneyAction({0, 0, 0}, -60.0f, false, false);  // lands at the next update
  // 100 less the pending 60 leaves 40 to spend, though currentMoney stays at 100 until the spend
  // lands.
  EXPECT_FALSE(money().HasEnoughBudget(41.0f)) << "the spend on its way is counted";
  Frames(1);
  ASSERT_FLOAT_EQ(money().currentMoney(), 40.0f);
  // Taking the landed spend off a second time would give 40 - 60 = -20 and refuse this.
  EXPECT_TRUE(money().HasEnoughBudget(40.0f)) << "the spend that landed still counts as pending";
  EXPECT_FALSE(money().HasEnoughBudget(40.5f)) << "the flying gain is not spendable yet";
  // With the frame before, this makes 71 frames or about 1.18 s, past the gain's one-second
  // flight: 40 + 50 = 90.
  Frames(70);
  EXPECT_FLOAT_EQ(money().currentMoney(), 90.0f);
  EXPECT_TRUE(money().HasEnoughBudget(90.0f));
}
