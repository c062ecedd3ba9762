/*
 * Checks what the boiler's water controller listens to and how it reacts to messages that do not
 * concern it. Enabling subscribes it to its channels and disabling unsubscribes it, so a raised
 * event reaches it or passes by. The spawn period is a stored value that a weld system message
 * refreshes.
 */
#include "tests/support/BoilerWaterFixture.h"

using State = BoilerSystemController::WaterFillStates;

namespace {

std::vector<std::size_t> HeardChannelCounts() {
  return {UpgradeManager::OnSomethingUpgrade.count(), EventManager::OnCrackAffectIncrease.count(),
          EventManager::OnCrackAffectDecrease.count(), EventManager::OnCrackRemoved.count(),
          EventManager::OnWeldSystemUpdated.count()};
}

}  // namespace

TEST_F(BoilerWaterTest, HearsItsFiveChannelsOnlyWhileEnabled) {
  Build();
  Frames(1);
  EXPECT_EQ(HeardChannelCounts(), (std::vector<std::size_t>{1, 1, 1, 1, 1}));

  controller->SetEnabled(false);
  EXPECT_EQ(HeardChannelCounts(), (std::vector<std::size_t>{0, 0, 0, 0, 0}));
  // Both events would change the state or the multiplier if a subscription were left over.
  Sell();
  CrackStartsLeaking(1);
  EXPECT_EQ(controller->GetWaterFillState(), State::Filling);
  EXPECT_EQ(controller->GetCurrentWaterSpeedDecreaserMultiplier(), 1.0f);

  controller->SetEnabled(true);
  EXPECT_EQ(HeardChannelCounts(), (std::vector<std::size_t>{1, 1, 1, 1, 1}));
  Sell();
  EXPECT_EQ(controller->GetWaterFillState(), State::Emptying);
}

TEST_F(BoilerWaterTest, TheSpawnPeriodIsRecomputedOnlyWhenTheWeldSystemChanges) {
  Build();
  Frames(1);
  EXPECT_FLOAT_EQ(controller->GetCurrentCrackSpawnRate(), 4.0f);
  // Changing the data alone must not show, even after ten frames; the event below makes the
  // controller read it again.
  data->crackInitSpawnRate = 6.0f;
  Frames(10);
  EXPECT_FLOAT_EQ(controller->GetCurrentCrackSpawnRate(), 4.0f);
  EventManager::OnWeldSystemUpdated.Raise(Payload::Of(true, false));
  EXPECT_FLOAT_EQ(controller->GetCurrentCrackSpawnRate(), 6.0f);
}

TEST_F(BoilerWaterTest, ARemovalNoticeForSomethingNotListedIsIgnored) {
  Build();
  Frames(200);
  ASSERT_TRUE(controller->GetActiveCracks().empty());
  // Three senders that are not in the list of cracks: a plain child, the controller's own node and
  // a destroyed node.
  engine::Node& stranger = controller->node().CreateChild("NotACrack");
  EventManager::OnCrackRemoved.Raise(Payload::Of(&stranger));
  EventManager::OnCrackRemoved.Raise(Payload::Of(&controller->node()));
  engine::Destroy(stranger);
  EventManager::OnCrackRemoved.Raise(Payload::Of(&stranger));  // reads as null now
  Frames(1);
  EXPECT_TRUE(controller->GetActiveCracks().empty());
  EXPECT_EQ(controller->GetWaterFillState(), State::Filling);
  // At one unit a second, 201 frames give 3.35 units, so the notices cost no fill time.
  EXPECT_NEAR(controller->GetCurrentWaterFillValue(), 201.0f / 60.0f, 1e-3f);
}
