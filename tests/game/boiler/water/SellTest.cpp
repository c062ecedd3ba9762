/*
 * Checks the tank's sell cycle: a sale stops the filling, sets the stored amount to zero at once,
 * lets the shown level sink over the emptying duration and then starts the filling again. Each
 * test builds the tank, lets it fill for a while, sells and reads the fixture's log of raised
 * messages. An index taken from the log's size just before a step separates what that step raised
 * from what came earlier. Expected times are counted in frames, at 60 to the second.
 */
#include "engine/tween/Tweens.h"
#include "tests/support/BoilerWaterFixture.h"

using State = BoilerSystemController::WaterFillStates;

TEST_F(BoilerWaterTest, SellingEmptiesWithTheFountainAndRefillsAfterTheEmptyingDuration) {
  data->waterEmptyingTweenDuration = 0.5f;
  Build();
  Frames(180);
  CrackStartsLeaking(1);
  // Changed only after the tank is built, so the spawn timer of 7 at the refill shows that the
  // value is read from the data again at that point.
  data->crackInitSpawnRate = 7.0f;
  auto stray = engine::Tweens::DelayedCall(10.0f, [] {}).SetTarget(&controller->node());

  const std::size_t from = heard.size();
  const std::int64_t soldAt = Now();
  Sell();
  const auto sold = heard.Since(from);
  // No frame has run since the sale, so all three messages are raised inside the call itself. The
  // size must hold before the entries are indexed.
  ASSERT_EQ(sold.size(), 3u);
  EXPECT_EQ(sold[0].name, "OnWaterStartsEmptying");
  EXPECT_EQ(sold[1].name, "OnWaterSellStateUpdate");
  EXPECT_FALSE(sold[1].payload().GetBool(0));
  EXPECT_EQ(sold[2].name, "OnSendCurrentWaterFillAmount");
  EXPECT_EQ(sold[2].payload().GetFloat(0), 0.0f);

  EXPECT_EQ(controller->GetWaterFillState(), State::Emptying);
  EXPECT_EQ(controller->GetCurrentWaterFillValue(), 0.0f);
  EXPECT_EQ(controller->GetCurrentWaterSpeedDecreaserMultiplier(), 1.0f);
  EXPECT_FALSE(controller->boilerCollider->enabled());
  EXPECT_FALSE(controller->upWaterfallLoopVFX->isPlaying());
  EXPECT_TRUE(controller->sellFountainAnimator->GetTrigger("Trigger"));
  EXPECT_EQ(controller->sellFountainAnimator->TriggerCount("Trigger"), 1);
  EXPECT_TRUE(controller->sellFountainWaterVFX->isPlaying());
  EXPECT_FALSE(stray.IsActive()) << "tweens tagged with the controller's node are stopped";
  // The sale has to stop the node's old tweens before it starts the emptying, since a stop that
  // came later would take the emptying with it.
  EXPECT_TRUE(engine::Tweens::IsTweening(&controller->node())) << "the emptying is tagged the same way";

  const std::int64_t refill = FramesUntilFilling(60);
  ASSERT_GT(refill, 0);
  // Half a second of emptying is 30 frames, with one frame of tolerance either way.
  EXPECT_NEAR(static_cast<double>(refill - soldAt), 30.0, 1.0);
  EXPECT_TRUE(heard.Since(from + 3, amount).empty()) << "no fill amount while emptying";
  EXPECT_EQ(controller->GetWaterFillState(), State::Filling);
  EXPECT_TRUE(controller->boilerCollider->enabled());
  EXPECT_TRUE(controller->upWaterfallLoopVFX->isPlaying());
  EXPECT_FLOAT_EQ(controller->GetCurrentCrackSpawnTimer(), 7.0f);

  Frames(1);
  EXPECT_EQ(heard.back().name, "OnSendCurrentWaterFillAmount");
  EXPECT_GT(heard.back().payload().GetFloat(0), 0.0f) << "filling again from empty";
}

TEST_F(BoilerWaterTest, OnlySellStartsASellCycleAndNotWhileOneIsRunning) {
  Build();
  Frames(180);
  for (UpgradeTypes other : {UpgradeTypes::AddWelder, UpgradeTypes::Merge, UpgradeTypes::AddRoute,
                             UpgradeTypes::Income}) {
    UpgradeManager::OnSomethingUpgrade.Raise(other, nullptr);
  }
  EXPECT_EQ(controller->GetWaterFillState(), State::Filling);
  EXPECT_TRUE(heard.Of(emptying).empty());

  const std::int64_t soldAt = Now();
  Sell();
  Frames(20);
  const std::size_t from = heard.size();
  const float weight = ShownWeight();
  Sell();
  EXPECT_TRUE(heard.Since(from).empty());
  EXPECT_EQ(controller->sellFountainAnimator->TriggerCount("Trigger"), 1);
  EXPECT_EQ(ShownWeight(), weight);

  const std::int64_t refill = FramesUntilFilling(90);
  // Counted from the first sale. Had the second one, 20 frames in, restarted the emptying, the
  // refill would come after about 80 frames instead of 60.
  EXPECT_NEAR(static_cast<double>(refill - soldAt), 60.0, 1.0) << "the first emptying runs on unchanged";
  EXPECT_EQ(heard.Of(emptying).size(), 1u);
}

TEST_F(BoilerWaterTest, TheShownLevelAndTheVolumeSinkWhileTheStoredFractionIsAlreadyZero) {
  Build();
  Frames(300);
  // Five seconds at a fill speed of 1 against a maximum of 10 make half a tank. The volume's scale
  // is 1 when empty, hence 51 beside a weight of 50.
  ASSERT_NEAR(ShownWeight(), 50.0f, 0.5f);
  ASSERT_NEAR(VolumeScaleY(), 51.0f, 0.5f);

  Sell();
  float lastWeight = ShownWeight(), lastScale = VolumeScaleY();
  bool sawBetween = false;
  const std::size_t from = heard.size();
  for (int i = 0; i < 90 && heard.Since(from, filling).empty(); ++i) {
    Frames(1);
    EXPECT_EQ(controller->GetCurrentWaterFillPercent(), 0.0f);
    EXPECT_LE(ShownWeight(), lastWeight);
    EXPECT_LE(VolumeScaleY(), lastScale);
    lastWeight = ShownWeight();
    lastScale = VolumeScaleY();
    sawBetween = sawBetween || (lastWeight > 1.0f && lastWeight < 49.0f);
  }
  ASSERT_FALSE(heard.Since(from, filling).empty());
  EXPECT_TRUE(sawBetween) << "the level sinks over time, not at once";
  EXPECT_EQ(ShownWeight(), 0.0f);
  EXPECT_EQ(VolumeScaleY(), 1.0f);
}

TEST_F(BoilerWaterTest, TheEmptyingDiesWithTheControllersNode) {
  Build();
  Frames(60);
  Sell();
  Frames(10);
  engine::Destroy(controller->node());
  controller = nullptr;
  Frames(90);
  // The one entry is from the first filling. The 90 frames outlast the 50 that the emptying still
  // had to run.
  EXPECT_EQ(heard.Of(filling).size(), 1u) << "no refill announced by a destroyed tank";
}
