/*
 * Follows a payment through the money system, from a removed crack, a sale or a purchase to the
 * floating text, the balance, the haptic, the sound and the stored value. The text appears and the
 * store is written during the call itself, while the balance changes at the next tween update, so
 * the tests read labels at once and run a frame before reading the balance. The later tests take
 * parts away, such as the text pool, the enabled state or the whole scene, and check what still
 * works.
 */
#include <memory>
#include <string>

#include "tests/support/CountingStore.h"
#include "engine/store/SaveStore.h"
#include "tests/support/MoneySystemFixture.h"

using VornUtils::TextIndicator;

namespace {

std::string Label(const TextIndicator& t) { return t.valueText->text(); }

}  // namespace

TEST_F(MoneySystemTest, ARemovedCrackPaysItsLevelRewardAndShowsItWhereTheCrackWas) {
  struct Case {
    int level;
    int incomeLevel;
    float credited;
    const char* text;
  };
  // The credit is 5 per crack level, raised by 5 percent per Income level: level 3 at Income 2 is
  // 15 * 1.1 = 16.5, and level 2 at Income 1 is 10 * 1.05 = 10.5.
  const Case cases[] = {{1, 0, 5.0f, "5"}, {3, 2, 16.5f, "16.5"}, {2, 1, 10.5f, "10.5"}, {4, 0, 20.0f, "20"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("crack level " + std::to_string(c.level) + ", Income level " + std::to_string(c.incomeLevel));
    // Each case starts over, because the balance of 0 and the counts of one text, one haptic and
    // one sound hold only for a first payment.
    Restart();
    MoneyScene scene;
    scene.incomeLevel = c.incomeLevel;
    Build(scene);
    Crack& crack = SpawnCrack(c.level, {2.0f, 0.5f, 0.0f});
    // One hit of 100 removes the crack, and the reward is handled within this call: the text is
    // looked up below before a frame has run.
    crack.TakeDamage(crack.node().position(), 100.0f);

    EXPECT_FLOAT_EQ(balance(), 0.0f) << "the payment lands at the next tween update";
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(Label(*shown[0]), std::string("+") + c.text + "<sprite=0>");
    EXPECT_EQ(shown[0]->node().parent(), textHolder) << "left in place, not riding on the controller";
    // The crack's weld holder sits at world (2, 0.5, -1); the text is put at its x and y,
    // 5 along z, in the controller's space.
    const engine::Vector3 at = shown[0]->node().position();
    EXPECT_NEAR(at.x, kControllerAt.x + 2.0f, 1e-5f);
    EXPECT_NEAR(at.y, kControllerAt.y + 0.5f, 1e-5f);
    EXPECT_NEAR(at.z, kControllerAt.z + 5.0f, 1e-5f);

    Frames(1);
    EXPECT_FLOAT_EQ(balance(), c.credited);
    EXPECT_EQ(lightHaptics(), 1);
    EXPECT_EQ(moneySounds(), 1);
  }
}

TEST_F(MoneySystemTest, ASalePaysTheAmountTimesTheMultiplierToOneDecimalAboveTheSpawnPoint) {
  struct Case {
    float amount;
    int incomeLevel;
    float credited;
    const char* text;
  };
  // 2.25 and 2.75 are exact in binary, so they are true ties at one decimal and show the rounding
  // rule; 7.77 * 1.05 is no tie. In the 999.5 row the text and the credit part: the label drops
  // the half, the balance keeps it.
  const Case cases[] = {
      {70.0f, 2, 77.0f, "77"},        // the multiplier applies
      {7.77f, 1, 8.2f, "8.2"},        // 8.1585 to one decimal
      {2.25f, 0, 2.2f, "2.2"},        // halves go to the even neighbour
      {2.75f, 0, 2.8f, "2.8"},
      {998.5f, 0, 998.5f, "998.5"},   // below 999: the number itself
      {999.5f, 0, 999.5f, "999"},     // from 999: the short notation of the whole part
      {1234.0f, 0, 1234.0f, "1.2k"},  // with the small digit for thousands
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("amount " + std::to_string(c.amount) + ", Income level " + std::to_string(c.incomeLevel));
    Restart();
    MoneyScene scene;
    scene.incomeLevel = c.incomeLevel;
    Build(scene);
    Pay(c.amount);

    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(Label(*shown[0]), std::string("+") + c.text + "<sprite=0>");
    EXPECT_EQ(shown[0]->node().parent(), spawnPoint) << "it rides on the money spawn point";
    const engine::Vector3 local = shown[0]->node().localPosition();
    EXPECT_FLOAT_EQ(local.x, 0.0f);
    EXPECT_FLOAT_EQ(local.z, 0.0f);
    // The height is checked as a range from 0.15 to 0.5 above the spawn point, while x and z must
    // be exactly 0.
    EXPECT_GE(local.y, 0.15f);
    EXPECT_LE(local.y, 0.5f);

    Frames(1);
    EXPECT_FLOAT_EQ(balance(), c.credited);
    // The default of -1 tells a missing key from a stored amount, as no case credits a negative
    // value.
    EXPECT_FLOAT_EQ(engine().Service<engine::SaveStore>().store().GetFloat("MONEY", -1.0f), c.credited);
    EXPECT_EQ(lightHaptics(), 1);
    EXPECT_EQ(moneySounds(), 1);
  }
}

TEST_F(MoneySystemTest, AnEmptyTextPoolStillPaysWithItsHapticAndSound) {
  MoneyScene scene;
  // With no indicators in the pool there is no text to show, and the payment must not depend on
  // getting one.
  scene.indicators = 0;
  Build(scene);
  Pay(10.0f);
  Crack& crack = SpawnCrack(2, {0.0f, 1.0f, 0.0f});
  crack.TakeDamage(crack.node().position(), 100.0f);
  Frames(1);
  // The sale gives 10 and the level 2 crack 2 * 5 = 10. Both land in the same frame, yet the
  // haptic and the sound are counted once per payment.
  EXPECT_FLOAT_EQ(balance(), 20.0f);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(lightHaptics(), 2);
  EXPECT_EQ(moneySounds(), 2);
}

TEST_F(MoneySystemTest, ADisabledControllerHearsNothingUntilEnabledAgain) {
  Build();
  controller->SetEnabled(false);
  // A sale, a fill and a purchase each go to a different handler, so the checks below cover the
  // three subscriptions one by one.
  Pay(10.0f);
  SendFill(1.0f);
  UpgradeManager::OnSomethingUpgrade.Raise(UpgradeTypes::Sell, nullptr);
  Frames(1);
  EXPECT_FLOAT_EQ(balance(), 0.0f);
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(Prices().empty());
  EXPECT_FALSE(upgradeVFX->isPlaying());
  EXPECT_EQ(lightHaptics(), 0);

  controller->SetEnabled(true);
  Pay(10.0f);
  Frames(1);
  // The balance is 10 and not 20: the sale made while the controller was disabled is lost, not
  // kept for later.
  EXPECT_FLOAT_EQ(balance(), 10.0f);
}

TEST_F(MoneySystemTest, EveryPurchasePlaysTheUpgradeEffectAndIncomeRaisesLaterPayments) {
  MoneyScene scene;
  scene.balance = 1000.0f;
  Build(scene);
  EXPECT_FALSE(upgradeVFX->isPlaying()) << "reading the multiplier on the first frame plays nothing";
  EXPECT_FLOAT_EQ(controller->incomeMultiplier(), 1.0f);

  const UpgradeTypes others[] = {UpgradeTypes::AddWelder, UpgradeTypes::Merge, UpgradeTypes::AddRoute, UpgradeTypes::Sell};
  for (UpgradeTypes other : others) {
    SCOPED_TRACE(UpgradeTypesName(other));
    // The effect is stopped before each raise, so that finding it playing proves this purchase
    // started it and not the one before.
    upgradeVFX->Stop(true, true);
    UpgradeManager::OnSomethingUpgrade.Raise(other, nullptr);
    EXPECT_TRUE(upgradeVFX->isPlaying());
    EXPECT_FLOAT_EQ(controller->incomeMultiplier(), 1.0f);
  }

  upgradeVFX->Stop(true, true);
  income->OnClickUpgrade();  // a real purchase through the button and the upgrade manager
  EXPECT_TRUE(upgradeVFX->isPlaying());
  // The new multiplier holds as soon as the click returns, one frame before the cost leaves the
  // balance.
  EXPECT_FLOAT_EQ(controller->incomeMultiplier(), 1.05f);
  Frames(1);
  // This is an assertion because the last sum builds on it: 700 + 100 * 1.05 = 805.
  ASSERT_FLOAT_EQ(balance(), 700.0f) << "the first Income level costs 300";

  Pay(100.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(balance(), 805.0f);
}

// Each change of the balance writes "MONEY" once, as it is asked for; its landing a tween
// update later writes nothing more. Two changes of one frame are two writes.
TEST_F(MoneySystemTest, EveryRewardSaleAndPurchaseWritesTheBalanceOnce) {
  enum class Act { CrackReward, Sale, Purchase, TwoRewards };
  struct Case {
    const char* name;
    Act act;
    int writes;
    float balance;
  };
  // Starting from 1000, a level 1 crack adds 5, the sale adds 70, the first Income level takes
  // 300, and two level 2 cracks add 10 each.
  const Case cases[] = {
      {"a crack reward", Act::CrackReward, 1, 1005.0f},
      {"a sale", Act::Sale, 1, 1070.0f},
      {"a purchase", Act::Purchase, 1, 700.0f},
      {"two rewards in one frame", Act::TwoRewards, 2, 1020.0f},
  };
  const auto kill = [this](int level, float x) {
    Crack& crack = SpawnCrack(level, {x, 0.5f, 0.0f});
    crack.TakeDamage(crack.node().position(), 100.0f);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    auto store = std::make_shared<CountingStore>();
    // The old engine is destroyed before its replacement is built on the counting store. The test
    // shares ownership of that store and can read its counts throughout.
    engine_.reset();
    engine_ = EngineOnStore(store);
    MoneyScene scene;
    scene.balance = 1000.0f;
    Build(scene);
    // The count is taken after Build, so writes made while the scene is set up do not enter the
    // comparison.
    const int before = store->writes("MONEY");
    switch (c.act) {
      case Act::CrackReward:
        kill(1, 2.0f);
        break;
      case Act::Sale:
        Pay(70.0f);
        break;
      case Act::Purchase:
        income->OnClickUpgrade();
        break;
      case Act::TwoRewards:
        kill(2, -1.0f);
        kill(2, 1.0f);
        break;
    }
    EXPECT_EQ(store->writes("MONEY"), before + c.writes) << "written as asked for";
    // Three frames are more than the one a change needs to land, which leaves room for a late
    // second write to show up.
    Frames(3);
    ASSERT_FLOAT_EQ(balance(), c.balance);
    EXPECT_EQ(store->writes("MONEY"), before + c.writes) << "landing writes nothing more";
    EXPECT_FLOAT_EQ(store->GetFloat("MONEY", -1.0f), c.balance);
  }
}

TEST_F(MoneySystemTest, AControllerWithoutItsSceneServesWhatItCanAndNeverFails) {
  // Alone: no records, no managers, no pool, no scene references.
  Load("bare", [this](engine::Scene& s) {
    controller = &s.CreateRoot("MoneySystem").AddComponent<MoneySystemController>();
  });
  Frames(1);
  EXPECT_TRUE(Warned("no money record"));
  EXPECT_TRUE(Warned("no UpgradeManager"));
  engine::Node& crackNode = engine().scenes().activeScene()->CreateRoot("Crack");
  auto& crack = crackNode.AddComponent<Crack>();
  Pay(10.0f);
  SendFill(1.0f);
  // The removal is raised by hand, without any damage. With no record to price the crack it adds
  // no haptic, so the count of one below belongs to the sale.
  EventManager::OnCrackRemoved.Raise(Payload::Of(&crack));
  UpgradeManager::OnSomethingUpgrade.Raise(UpgradeTypes::Income, nullptr);
  Frames(1);
  EXPECT_TRUE(Warned("no MoneyManager"));
  EXPECT_TRUE(Prices().empty()) << "no record, no price";
  EXPECT_EQ(lightHaptics(), 1) << "the sale still vibrates; the crack without a record pays nothing";

  // With the money record but no weld system: the tank is worth its base value.
  Restart();
  Load("data only", [this](engine::Scene& s) {
    // The record is in place before the controller is created, and this time there is no manager
    // to pay and no weld system to ask.
    s.CreateRoot("DataManager").AddComponent<DataManager>().moneySystemData = std::make_shared<MoneySystemDataSO>();
    controller = &s.CreateRoot("MoneySystem").AddComponent<MoneySystemController>();
  });
  Frames(1);
  SendFill(0.5f);
  // Half a tank is priced at 25 from the record alone, as the sum from the welders is 0.
  EXPECT_EQ(Prices(), std::vector<float>{25.0f});
  EXPECT_EQ(controller->CalculateSumMoneyFromWelders(), 0);
}
