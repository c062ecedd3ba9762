/*
 * Steps the boiler's water frame by frame and checks its state, what it announces, how the tank
 * shows it, and how leaks and sells change it. Tuning values are set before Build when the first
 * frame needs them, and the events heard keep their order and frame number. At the defaults the
 * tank holds 10 units and gains 1 a second at 60 frames a second, which gives most of the frame
 * counts used here.
 */
#include <cmath>

#include "engine/store/SaveStore.h"
#include "tests/support/BoilerWaterFixture.h"

using State = BoilerSystemController::WaterFillStates;

TEST_F(BoilerWaterTest, TheFirstFrameStartsFillingAndAnnouncesTheFillEveryFrame) {
  Build();
  // Build alone neither fills nor announces anything; the first frame does both, with the start
  // ahead of the amount.
  EXPECT_EQ(controller->GetWaterFillState(), State::OnHold);
  EXPECT_TRUE(heard.empty());

  Frames(1);
  EXPECT_EQ(controller->GetWaterFillState(), State::Filling);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].name, "OnWaterStartsFilling");
  EXPECT_EQ(heard[1].name, "OnSendCurrentWaterFillAmount");
  EXPECT_TRUE(controller->boilerCollider->enabled());
  EXPECT_TRUE(controller->upWaterfallLoopVFX->isPlaying());
  EXPECT_FLOAT_EQ(controller->GetCurrentCrackSpawnRate(), 4.0f);
  EXPECT_FLOAT_EQ(controller->GetCurrentCrackSpawnTimer(), 4.0f) << "reloaded at the fill start, frozen until sellable";
}

TEST_F(BoilerWaterTest, AtTheDefaultsTheTankIsSellableAfterTwoAndAHalfSecondsAndFullAfterTen) {
  Build();
  // 11 seconds, one more than the fill takes, so the frames after the tank is full are checked
  // too.
  const int frames = 660;
  Frames(frames);

  const auto amounts = heard.Of(amount);
  ASSERT_EQ(amounts.size(), static_cast<std::size_t>(frames)) << "one every frame, full or not";
  std::int64_t fullAt = -1;
  for (std::size_t i = 0; i < amounts.size(); ++i) {
    // The first entry belongs to frame 1. Matching every index to its frame rules out both a
    // skipped frame and a doubled one.
    EXPECT_EQ(amounts[i].frame, static_cast<std::int64_t>(i) + 1);
    if (i > 0) {
      EXPECT_GE(amounts[i].payload().GetFloat(0), amounts[i - 1].payload().GetFloat(0));
    }
    if (fullAt < 0 && amounts[i].payload().GetFloat(0) == 1.0f) fullAt = amounts[i].frame;
  }
  // 10 units at 1 a second take 600 frames; adding up small float steps may move the end by a
  // frame.
  EXPECT_NEAR(static_cast<double>(fullAt), 600.0, 1.0);
  EXPECT_EQ(amounts.back().payload().GetFloat(0), 1.0f);

  const auto sellStates = heard.Of(sellable);
  ASSERT_EQ(sellStates.size(), 1u) << "once per fill cycle";
  EXPECT_TRUE(sellStates[0].payload().GetBool(0));
  // A quarter of the tank is 2.5 units, reached after 2.5 s or 150 frames.
  EXPECT_NEAR(static_cast<double>(sellStates[0].frame), 150.0, 1.0);

  EXPECT_EQ(controller->GetCurrentWaterFillValue(), 10.0f);
  EXPECT_EQ(controller->GetCurrentWaterFillPercent(), 1.0f);
  EXPECT_EQ(ShownWeight(), 100.0f);
  EXPECT_EQ(VolumeScaleY(), 100.0f);
}

TEST_F(BoilerWaterTest, TheFillFractionIsShownAsBlendWeightAndVolumeHeight) {
  struct Case {
    float fraction, weight, scaleY;
  };
  // The height is 1 plus the weight, held at 100: 0.5 gives 51, 0.99 gives 100, and a full tank
  // gives 100 as well, not 101.
  const Case cases[] = {
      {0.0f, 0.0f, 1.0f},      {0.5f, 50.0f, 51.0f},    {0.99f, 99.0f, 100.0f},
      {1.0f, 100.0f, 100.0f},  {1.5f, 100.0f, 100.0f},  // overfilled: value and fraction clamped
  };
  // For 0.5 the speed becomes 0.5 * 10 * 60 = 300 units a second, so a single frame adds 5 of the
  // 10 units.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fraction);
    // One frame of filling lands on the fraction, from an empty tank: the water the last
    // case kept as its scene went is dropped before the first frame reads it.
    data->initWaterFillSpeed = c.fraction * data->waterMaxFillValue / static_cast<float>(1.0 / 60.0);
    Build();
    engine::SaveStore::Current().DeleteKey(BoilerSystemController::kWaterKey);
    Frames(1);
    EXPECT_NEAR(controller->GetCurrentWaterFillPercent(), std::min(c.fraction, 1.0f), 1e-5f);
    EXPECT_NEAR(controller->GetCurrentWaterFillValue(), std::min(c.fraction, 1.0f) * 10.0f, 1e-4f);
    EXPECT_NEAR(ShownWeight(), c.weight, 1e-3f);
    EXPECT_NEAR(VolumeScaleY(), c.scaleY, 1e-3f);
    // The volume grows in height only.
    EXPECT_EQ(controller->boilerColliderTransform->localScale().x, 1.0f);
    EXPECT_EQ(controller->boilerColliderTransform->localScale().z, 1.0f);
  }
}

TEST_F(BoilerWaterTest, ASellablePercentOfZeroIsReachedOnTheFirstFrameOfEachFillCycle) {
  data->waterSellablePercent = 0.0f;
  Build();
  Frames(1);
  // Start, amount, sell state: the threshold is checked after the frame's amount has gone out.
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[2].name, "OnWaterSellStateUpdate");
  EXPECT_TRUE(heard[2].payload().GetBool(0));
  Frames(30);
  EXPECT_EQ(heard.Of(sellable).size(), 1u);

  Sell();
  const std::int64_t refill = FramesUntilFilling(90);
  ASSERT_GT(refill, 0);
  // Marked once filling has begun again, so the slice starts with the first amount after that
  // frame.
  const std::size_t cycleStart = heard.size();
  Frames(5);
  const auto cycle = heard.Since(cycleStart);
  ASSERT_GE(cycle.size(), 2u);
  EXPECT_EQ(cycle[0].name, "OnSendCurrentWaterFillAmount");
  EXPECT_EQ(cycle[1].name, "OnWaterSellStateUpdate") << "on the cycle's first fill frame";
  EXPECT_TRUE(cycle[1].payload().GetBool(0));
  EXPECT_EQ(cycle[1].frame, refill + 1);
  EXPECT_EQ(heard.Since(cycleStart, sellable).size(), 1u);
}

TEST_F(BoilerWaterTest, FiveLeakingLevelOneCracksDrainTheTankToEmptyAndItStaysSellable) {
  Build();
  Frames(180);  // 3 units, sellable since 2.5
  ASSERT_EQ(heard.Of(sellable).size(), 1u);
  for (int i = 0; i < 5; ++i) CrackStartsLeaking(1);
  // Each level takes 0.25 off the multiplier: 1 - 5 * 0.25 = -0.25. Below zero the water falls,
  // here by a quarter of a unit a second.
  EXPECT_FLOAT_EQ(controller->GetCurrentWaterSpeedDecreaserMultiplier(), -0.25f);

  const float before = controller->GetCurrentWaterFillValue();
  Frames(60);
  EXPECT_NEAR(controller->GetCurrentWaterFillValue(), before - 0.25f, 1e-3f);

  // The 2.75 units left need 11 s at that pace; the twelfth shows that the value stops at 0.
  Frames(60 * 12);
  EXPECT_EQ(controller->GetCurrentWaterFillValue(), 0.0f);
  EXPECT_EQ(controller->GetCurrentWaterFillPercent(), 0.0f);
  EXPECT_EQ(heard.Of(amount).back().payload().GetFloat(0), 0.0f);
  EXPECT_EQ(ShownWeight(), 0.0f);
  EXPECT_EQ(VolumeScaleY(), 1.0f);
  EXPECT_EQ(heard.Of(sellable).size(), 1u) << "falling below the threshold does not withdraw it";
}

TEST_F(BoilerWaterTest, LeaksLowerTheMultiplierWithoutBoundAndStoppedLeaksRaiseItToAtMostOne) {
  Build();
  Frames(1);
  struct Step {
    bool leaking;
    int level;
    float multiplier;
  };
  // From 1: two levels off gives 0.5, three more -0.25, one back 0, and ten back would be 2.5 but
  // stops at 1. The excess is not kept, so the last leak leads to 0.75.
  const Step steps[] = {
      {true, 2, 0.5f},  {true, 3, -0.25f}, {false, 1, 0.0f}, {false, 10, 1.0f},
      {false, 1, 1.0f}, {true, 1, 0.75f},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << (s.leaking ? "leak " : "stop ") << s.level);
    s.leaking ? CrackStartsLeaking(s.level) : CrackStopsLeaking(s.level);
    EXPECT_FLOAT_EQ(controller->GetCurrentWaterSpeedDecreaserMultiplier(), s.multiplier);
  }

  // The value is read when a leak starts, so a change after Build counts: 0.75 - 2 * 0.1 = 0.55.
  data->crackWaterSpeedDecreaserValue = 0.1f;
  CrackStartsLeaking(2);
  EXPECT_FLOAT_EQ(controller->GetCurrentWaterSpeedDecreaserMultiplier(), 0.55f);
  // A sell puts the multiplier back to 1 although the leaks were never announced as stopped.
  Sell();
  EXPECT_FLOAT_EQ(controller->GetCurrentWaterSpeedDecreaserMultiplier(), 1.0f);
}
