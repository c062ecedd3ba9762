/*
 * Tests a welder frame by frame: speed and strength by level, the ride along the path, tap boosts,
 * contact with walls and cracks, and the flight back to the pool. Within a frame the welder moves
 * first and casts afterwards, so what the cast finds changes the speed one frame later. Boosts,
 * damage and marks run on countdowns, and many checks depend on the exact frame in which one
 * reaches zero. A test creates its welder through a route, then steps frames and compares
 * distances, timers and events.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "engine/tween/Tweens.h"
#include "tests/support/WeldUnitRig.h"

namespace {
// Frames between consecutive entries of `frames` (the frame numbers at which something happened).
std::vector<int> Gaps(const std::vector<int>& frames) {
  std::vector<int> gaps;
  for (std::size_t i = 1; i < frames.size(); ++i) gaps.push_back(frames[i] - frames[i - 1]);
  return gaps;
}
// An interval of `rate` seconds, counted down by whole frames from the frame of the event:
// the next one comes on the first frame after the countdown has reached zero.
void ExpectGapsOf(const std::vector<int>& gaps, float rate, float dt) {
  // An empty list would pass the loop unnoticed, so it fails here. The two bounds leave one
  // possible frame count: for a rate of 0.4 and a dt of 0.03, gap - 1 must be at least 13.3 and
  // gap - 2 below it, so only 15 fits.
  ASSERT_FALSE(gaps.empty());
  for (int gap : gaps) {
    EXPECT_EQ(gap, gaps[0]);
    EXPECT_GE(static_cast<float>(gap - 1) * dt, rate - 1e-4f) << "gap " << gap;
    EXPECT_LT(static_cast<float>(gap - 2) * dt, rate) << "gap " << gap;
  }
}
}  // namespace

using WelderTest = WeldUnitRig;

TEST_F(WelderTest, SpeedAndStrengthFollowTheMergeLevel) {
  struct Case {
    int level;
    float speed;  // with the scene's power factor 1.5
    int damage;
    float damageRate, markRate;
  };
  // Speed is 5 * 1.5^(level - 1), so level 4 gives 5 * 3.375 = 16.875. Damage is 1 plus the sum of
  // 1 to level, so level 3 gives 1 + 6 = 7. The intervals shrink by 0.1 and 0.04 a level and stop
  // at 0.01, where level 5 would otherwise reach 0.
  const Case cases[] = {
      {1, 5.0f, 2, 0.4f, 0.16f},      {2, 7.5f, 4, 0.3f, 0.12f},     {3, 11.25f, 7, 0.2f, 0.08f},
      {4, 16.875f, 11, 0.1f, 0.04f},  {5, 25.3125f, 16, 0.01f, 0.01f},
  };
  weldData->routeWelderCapacity = 10;
  BuildWeld();
  Route& route = MakeRoute();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Welder& welder = Create(route, c.level);
    EXPECT_FLOAT_EQ(welder.GetCurrentSpeed(), c.speed);
    EXPECT_EQ(welder.GetWeldDamage(), c.damage);
    EXPECT_NEAR(welder.GetWeldDamageRate(), c.damageRate, 1e-6f);
    EXPECT_NEAR(welder.GetWeldVisualCreateRate(), c.markRate, 1e-6f);
    // The timers start at zero, not at a full interval, so the first contact acts at once.
    EXPECT_EQ(welder.GetWeldDamageTimer(), 0.0f);
    EXPECT_EQ(welder.GetWeldVisualCreateTimer(), 0.0f);
  }
  // Changed after BuildWeld on purpose: welders created from here on take the new factor without a
  // rebuild. With these three the route holds eight welders, which the capacity of 10 allows.
  weldData->rotateSpeedMergePowFactor = 5.0f;  // the record's default
  const float defaults[] = {5.0f, 25.0f, 125.0f};
  for (int level = 1; level <= 3; ++level) {
    EXPECT_FLOAT_EQ(Create(route, level).GetCurrentSpeed(), defaults[level - 1]) << level;
  }
  // The extra damage is the second argument times the sum of 1 to level: 3 * (1 + 2 + 3 + 4) = 30.
  // Zero and negative levels add nothing.
  EXPECT_EQ(Welder::CalculateExtraWeldDamage(0, 1), 0);
  EXPECT_EQ(Welder::CalculateExtraWeldDamage(-2, 1), 0);
  EXPECT_EQ(Welder::CalculateExtraWeldDamage(4, 3), 30);
}

TEST_F(WelderTest, AWelderRidesItsPathAndStandsAtTheEndForTheFrameItFinishesIt) {
  BuildWeld();
  Route& route = MakeRoute();
  const engine::VertexPath& path = route.GetPath()->path();
  constexpr auto kStop = engine::EndOfPathInstruction::Stop;
  Welder& welder = Create(route, 1);
  Frames(6);
  const float d = welder.GetCurrentDistanceTravelled();
  EXPECT_NEAR(d, 6.0f * 5.0f * Dt(), 1e-5f);
  EXPECT_NEAR(glm::distance(welder.node().position(), path.GetPointAtDistance(d, kStop)), 0.0f, 1e-5f);
  EXPECT_EQ(welder.GetPathFollowState(), Welder::PathFollowStates::Following);

  const float length = welder.GetMaxDistanceTravelled();
  // A quarter of a step is left, so the next frame would overrun by three quarters. The welder is
  // put at the end instead, the event carries 0, and without a handler to bind another path the
  // welder is left on hold.
  welder.SetCurrentFollowProgressInfo(length - 0.25f * 5.0f * Dt());
  Frames(1);
  ASSERT_EQ(Finished().size(), 1u);
  EXPECT_EQ(Finished()[0].Get<Welder>(0), &welder);
  EXPECT_EQ(Finished()[0].GetInt(1), 0);
  EXPECT_EQ(Finished()[0].GetFloat(2), 0.0f);
  EXPECT_NEAR(glm::distance(welder.node().position(), path.GetPointAtDistance(length, kStop)), 0.0f, 1e-5f);
  EXPECT_EQ(welder.GetPathFollowState(), Welder::PathFollowStates::OnHold);
  EXPECT_EQ(welder.GetBoundPath(), nullptr);
  EXPECT_EQ(welder.GetCurrentDistanceTravelled(), 0.0f);
  const engine::Vector3 standing = welder.node().position();
  Frames(3);
  EXPECT_EQ(welder.node().position(), standing) << "holding without a path: no movement";
  EXPECT_EQ(Finished().size(), 1u);

  // Answered as the weld system does: the next path (the same one, with one route) from 0.
  rebind = true;
  // The handler now binds a path while the event is raised, so the welder has one again when the
  // frame ends. The next frame moves it a whole step from 0.
  welder.InitPathMovementVariables(route.GetPath(), 0, length - 0.5f * 5.0f * Dt());
  Frames(1);
  ASSERT_EQ(Finished().size(), 2u);
  EXPECT_EQ(welder.GetBoundPath(), route.GetPath());
  EXPECT_EQ(welder.GetCurrentDistanceTravelled(), 0.0f) << "what ran past the end is dropped";
  Frames(1);
  EXPECT_NEAR(welder.GetCurrentDistanceTravelled(), 5.0f * Dt(), 1e-6f);
}

TEST_F(WelderTest, TheWelderTakesThePathsOrientationWithItsThirdComponentDropped) {
  BuildWeld();
  Route& route = MakeRoute();
  route.node().SetLocalEulerAngles(engine::Vector3(30.0f, 0.0f, 0.0f));
  Welder& welder = Create(route, 1);
  welder.SetCurrentFollowProgressInfo(welder.GetMaxDistanceTravelled() / 4.0f);
  Frames(1);
  const engine::VertexPath& path = route.GetPath()->path();
  const engine::Quaternion q =
      path.GetRotationAtDistance(welder.GetCurrentDistanceTravelled(), engine::EndOfPathInstruction::Stop);
  // Without a clear z part the test would pass even if nothing were dropped. Removing z leaves a
  // quaternion shorter than 1, hence the normalising below. The components are compared one by
  // one, so the sign has to match as well as the rotation.
  ASSERT_GT(std::abs(q.z), 0.1f) << "the tilted path rolls here";
  const engine::Quaternion expected = glm::normalize(engine::Quaternion(q.w, q.x, q.y, 0.0f));
  const engine::Quaternion got = welder.node().rotation();
  EXPECT_NEAR(got.x, expected.x, 1e-4f);
  EXPECT_NEAR(got.y, expected.y, 1e-4f);
  EXPECT_NEAR(got.z, 0.0f, 1e-4f);
  EXPECT_NEAR(got.w, expected.w, 1e-4f);
}

TEST_F(WelderTest, TapsBoostUpToTheCapAndTheBoostWearsOffOneStepPerFrameAfterItsCountdown) {
  BuildWeld();
  Route& route = MakeRoute();
  Welder& welder = Create(route, 1);
  engine::Trail& trail = *welder.speedMultiplierTrail;
  EXPECT_FALSE(trail.emitting());
  EXPECT_FALSE(trail.enabled());

  const float expected[] = {1.2f, 1.4f, 1.5f, 1.5f};
  const float expectedTap[] = {0.09f, 0.18f, 0.27f, 0.36f};
  for (int i = 0; i < 4; ++i) {
    // Set to 0.1 first, so that a restart at 0.75 can be told from adding 0.75, which would give
    // 0.85. The speed gains 0.2 a tap up to 1.5, and the tap reduction gains 0.09.
    welder.currRotateSpeedMultiplierTimer = 0.1f;
    Tap();
    EXPECT_NEAR(welder.currRotateSpeedMultiplier, expected[i], 1e-6f) << i;
    EXPECT_NEAR(welder.currWeldRateTapMultiplier, expectedTap[i], 1e-6f) << i;
    EXPECT_EQ(welder.currRotateSpeedMultiplierTimer, 0.75f) << "each tap restarts the countdown";
    EXPECT_EQ(welder.currWeldRateTapMultiplierTimer, 0.75f);
  }
  // The fifth tap reaches 5 * 0.09 = 0.45; the sixth would give 0.54.
  Tap();
  Tap();
  EXPECT_NEAR(welder.currWeldRateTapMultiplier, 0.45f, 1e-6f) << "capped";
  // A welder waiting in its pool is not subscribed.
  const Welder& pooled = *WelderPoolManager::Instance()->stocks()[3].queue().front();
  EXPECT_EQ(pooled.currRotateSpeedMultiplier, 1.0f);
  EXPECT_EQ(pooled.currWeldRateTapMultiplier, 0.0f);

  float before = welder.GetCurrentDistanceTravelled();
  Frames(1);
  EXPECT_NEAR(welder.GetCurrentDistanceTravelled() - before, 5.0f * 1.5f * Dt(), 1e-5f);
  EXPECT_TRUE(trail.emitting());
  EXPECT_TRUE(trail.enabled());

  // Starts at 1 because one frame has already run since the last tap. The limit of 100 ends the
  // test if the countdown does not run out.
  int frames = 1;
  while (welder.currRotateSpeedMultiplierTimer > 0.0f) {
    ASSERT_LT(frames, 100);
    EXPECT_EQ(welder.currRotateSpeedMultiplier, 1.5f);
    EXPECT_NEAR(welder.currWeldRateTapMultiplier, 0.45f, 1e-6f);
    Frames(1);
    ++frames;
  }
  EXPECT_NEAR(static_cast<float>(frames) * Dt(), 0.75f, Dt() + 1e-4f);
  EXPECT_EQ(welder.currRotateSpeedMultiplier, 1.5f) << "the frame the countdown ends still counts down";
  // The boost falls by 0.4 to 1.1 and in the next frame stops at 1, where another 0.4 would give
  // 0.7.
  Frames(1);
  EXPECT_NEAR(welder.currRotateSpeedMultiplier, 1.1f, 1e-6f);
  EXPECT_EQ(welder.currWeldRateTapMultiplier, 0.0f) << "the tap reduction ends in one step";
  EXPECT_FALSE(trail.emitting()) << "out at 1.1";
  EXPECT_FALSE(trail.enabled());
  Frames(1);
  EXPECT_EQ(welder.currRotateSpeedMultiplier, 1.0f);
  before = welder.GetCurrentDistanceTravelled();
  Frames(1);
  EXPECT_NEAR(welder.GetCurrentDistanceTravelled() - before, 5.0f * Dt(), 1e-5f);
}

TEST_F(WelderTest, TouchingTheWeldingLayerSlowsTheWelderAndShowsTheLookUntilTheCastMisses) {
  BuildWeld();
  Route& route = MakeRoute();
  engine::Node& wallNode = routesHolder->CreateChild("Wall");
  wallNode.SetLayer(kWallLayer);
  auto& wall = wallNode.AddComponent<engine::SphereCollider>(engine::Vector3(0.0f), 2.5f);
  Welder& welder = Create(route, 1);
  auto& animator = *welder.welderModelAnimator;
  // Counts the marks waiting in the pool. Placing marks would take from it, so an unchanged number
  // means none were made.
  const int placed = static_cast<int>(WeldPoolManager::Instance()->stock().size());

  Frames(1);
  // The wall is centred on the origin, so the negated position points at it. Checking the
  // direction first keeps a badly aimed cast from looking like a fault in the welding state.
  const engine::Vector3 inward = glm::normalize(-welder.node().position());
  ASSERT_GT(glm::dot(welder.rayPoint->forward(), inward), 0.99f) << "the cast looks at the wall";
  EXPECT_TRUE(welder.IsWeldingActive());
  EXPECT_TRUE(animator.GetBool("Welding"));
  EXPECT_TRUE(welder.welderVFX->isPlaying());
  EXPECT_TRUE(welder.welderHitVFX->isPlaying());
  float before = welder.GetCurrentDistanceTravelled();
  Frames(1);
  EXPECT_NEAR(welder.GetCurrentDistanceTravelled() - before, 0.5f * 5.0f * Dt(), 1e-5f);
  EXPECT_EQ(static_cast<int>(WeldPoolManager::Instance()->stock().size()), placed) << "not a crack: no marks";

  wall.SetEnabled(false);
  before = welder.GetCurrentDistanceTravelled();
  Frames(1);
  EXPECT_NEAR(welder.GetCurrentDistanceTravelled() - before, 0.5f * 5.0f * Dt(), 1e-5f)
      << "this frame moved before its cast missed";
  EXPECT_FALSE(welder.IsWeldingActive());
  EXPECT_FALSE(animator.GetBool("Welding"));
  EXPECT_FALSE(welder.welderVFX->isPlaying());
  EXPECT_FALSE(welder.welderHitVFX->isPlaying());
  before = welder.GetCurrentDistanceTravelled();
  Frames(1);
  EXPECT_NEAR(welder.GetCurrentDistanceTravelled() - before, 5.0f * Dt(), 1e-5f);
}

TEST_F(WelderTest, OnACrackDamageAndMarkBurstsComeOnTheirOwnTimersAndTapsShortenTheDamageInterval) {
  // Equal limits fix a burst at three marks, which the stock check below relies on.
  weldData->weldSpawnMinCount = 3;
  weldData->weldSpawnMaxCount = 3;
  BuildWeld();
  SetWaterHeight(0.1f);
  Crack& crack = Spawn(1000, 1, false, engine::Vector3(0.0f, 2.0f, 0.0f));
  Route& route = MakeRoute();
  Welder& welder = Create(route, 1);
  // The welder is held 3 in front of the crack and looks straight at it, so the timers alone
  // decide when it hits.
  Hold(welder, engine::Vector3(0.0f, 2.0f, -3.0f), engine::Vector3(0.0f, 0.0f, 1.0f));
  const auto& stock = WeldPoolManager::Instance()->stock();

  std::vector<int> hits, bursts;
  // Health and stock are compared around a single frame, which ties a hit or a burst to its frame
  // number. If the stock grew instead, the unsigned difference would wrap to a huge value and fail
  // the check.
  auto run = [&](int from, int to) {
    for (int frame = from; frame < to; ++frame) {
      const float hp = crack.CurrHp();
      const std::size_t idle = stock.size();
      Frames(1);
      if (crack.CurrHp() != hp) {
        EXPECT_EQ(hp - crack.CurrHp(), 2.0f) << "frame " << frame;
        hits.push_back(frame);
      }
      if (stock.size() != idle) {
        EXPECT_EQ(idle - stock.size(), 3u) << "frame " << frame;
        bursts.push_back(frame);
      }
    }
  };
  run(0, 60);
  ASSERT_FALSE(hits.empty());
  ASSERT_FALSE(bursts.empty());
  EXPECT_EQ(hits[0], 0) << "the first contact hits at once";
  EXPECT_EQ(bursts[0], 0) << "and marks at once";
  EXPECT_TRUE(welder.IsWeldingActive());
  ExpectGapsOf(Gaps(hits), 0.4f, Dt());
  ExpectGapsOf(Gaps(bursts), 0.16f, Dt());
  const Weld& mark = *crackHolder->GetComponentsInChildren<Weld>(false).front();
  EXPECT_EQ(mark.node().parent(), crackHolder);
  EXPECT_LT(glm::distance(mark.node().position(), crack.GetWeldHolder()->position()), 0.3f);

  // A reduction larger than the interval: a hit every 0.01 s, so every other frame.
  for (int i = 0; i < 5; ++i) Tap();
  // Five taps take 0.45 off an interval of 0.4; the result, -0.05, is held at 0.01. One frame uses
  // that up and the next one hits.
  ASSERT_GT(welder.currWeldRateTapMultiplier, welder.GetWeldDamageRate());
  hits.clear();
  run(60, 90);
  // The first hit is left out because its countdown may have begun before the taps. Three hits are
  // needed so that at least one gap remains.
  ASSERT_GE(hits.size(), 3u);
  const std::vector<int> gaps = Gaps(std::vector<int>(hits.begin() + 1, hits.end()));
  for (int gap : gaps) EXPECT_EQ(gap, 2);
}

TEST_F(WelderTest, AMergingWelderFliesIntoItsTargetAndGoesBackToTheStockOfItsLevelReset) {
  BuildWeld();
  Route& route = MakeRoute();
  Route& target = MakeRoute(5.0f);
  Welder& welder = Create(route, 3);
  Frames(5);
  Tap();
  const float tapReduction = welder.currWeldRateTapMultiplier;
  const engine::Vector3 world = welder.node().position();

  // The removal is announced at once, while the return to the stock waits for the flight to end.
  // In between the welder is inactive but not yet available again.
  welder.SendToMerge(target.node());
  ASSERT_EQ(Removed().size(), 1u);
  EXPECT_EQ(Removed()[0].Get<Welder>(0), &welder);
  EXPECT_FALSE(welder.IsActive());
  EXPECT_EQ(welder.node().parent(), &target.node());
  EXPECT_NEAR(glm::distance(welder.node().position(), world), 0.0f, 1e-5f) << "keeps its world pose";
  EXPECT_TRUE(engine::Tweens::IsTweening(&welder.node()));
  const float frozen = welder.GetCurrentDistanceTravelled();
  Frames(2);
  EXPECT_EQ(welder.GetCurrentDistanceTravelled(), frozen) << "no per-frame work while merging";

  Seconds(0.2);
  // Index 2 is the stock of level 3. The reset puts the welder's own level back to 1, so the stock
  // has to be chosen by the level it had before, or the welder would land in stock 0.
  const auto& stock = WelderPoolManager::Instance()->stocks()[2];
  ASSERT_TRUE(stock.Contains(welder));
  EXPECT_FALSE(WelderPoolManager::Instance()->stocks()[0].Contains(welder));
  EXPECT_FALSE(welder.node().activeSelf());
  EXPECT_EQ(welder.node().parent(), WelderPoolManager::Instance()->poolHolders[2].get());
  EXPECT_EQ(welder.node().localPosition(), engine::Vector3(0.0f));
  EXPECT_EQ(welder.node().localScale(), engine::Vector3(1.0f));
  EXPECT_EQ(welder.GetMergeLevel(), 1);
  EXPECT_EQ(welder.GetBoundPath(), nullptr);
  EXPECT_EQ(welder.GetBoundPathIndex(), 0);
  EXPECT_EQ(welder.GetCurrentDistanceTravelled(), 0.0f);
  // These base values are weaker than those of a level 1 welder in play, which deals 2 every 0.4
  // s, so a welder taken from the stock needs its level applied again.
  EXPECT_EQ(welder.GetWeldDamage(), 1);
  EXPECT_EQ(welder.GetWeldDamageRate(), 0.5f);
  EXPECT_EQ(welder.GetWeldDamageTimer(), 0.5f);
  EXPECT_EQ(welder.currRotateSpeedMultiplier, 1.0f);
  EXPECT_EQ(welder.currRotateSpeedMultiplierTimer, 0.75f);
  EXPECT_EQ(welder.currWeldRateTapMultiplier, tapReduction) << "the tap reduction carries over";
  EXPECT_FALSE(welder.IsWeldingActive());
  EXPECT_FALSE(welder.speedMultiplierTrail->emitting());

  // The stock hands it out again at its level.
  Welder* again = nullptr;
  // Another level 3 welder may stand ahead in the queue, so up to two are fetched.
  for (int i = 0; i < 2 && again != &welder; ++i) again = WelderPoolManager::Instance()->FetchFromPool(2);
  EXPECT_EQ(again, &welder);
}
