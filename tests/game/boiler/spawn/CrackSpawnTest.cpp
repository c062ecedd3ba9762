// Crack spawning in the boiler scene, with the welder layouts it reads.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneManager.h"
#include "engine/store/MemoryStore.h"
#include "game/boiler/BoilerSystemController.h"
#include "game/boiler/Crack.h"
#include "game/core/EventManager.h"
#include "game/pools/CrackPoolManager.h"
#include "scene/BoilerScene.h"

namespace {

// Runs the real boiler scene on an engine of its own for each test. Start has to come first,
// because the other helpers go through the engine that it creates.
class CrackSpawnTest : public ::testing::Test {
 protected:
  // The scene on a store that already holds a weld layout.
  void Start(const std::string& layout) {
    // The layout is in the store before the scene loads, so the welders are there from the first
    // frame.
    auto store = std::make_shared<engine::MemoryStore>();
    store->SetString("WeldSystemSaveData", layout);
    auto tuning = std::make_shared<TuningSet>();
    std::string error;
    ASSERT_TRUE(LoadTuningSet(scene::TuningDirectory(), *tuning, error)) << error;
    engine::EngineOptions options;
    options.echoLog = false;
    options.store = store;
    engine_ = std::make_unique<engine::Engine>(std::move(options));
    scene::RegisterBoilerScene(engine_->scenes(), tuning);
    engine_->LoadSceneNow(scene::kBoilerSceneName);
  }
  void TearDown() override { engine_.reset(); }
  void Seconds(float s) {
    // Steps whole frames at 60 a second. Rounding keeps a product such as 2.4f * 60 from losing a
    // frame to float error.
    for (int i = 0, n = static_cast<int>(std::lround(s * 60.0f)); i < n; ++i) engine_->Step();
  }
  BoilerSystemController& boiler() { return *engine::SceneManager::FindObjectOfType<BoilerSystemController>(); }
  const std::vector<engine::Ref<Crack>>& cracks() { return boiler().GetActiveCracks(); }

  std::unique_ptr<engine::Engine> engine_;
};

// Three welders take 0.25 s each off the period of 4 s, which leaves 3.25 s. The tank becomes
// sellable at about 2.5 s, so no crack may exist at 2.45 s, and the first is due near 5.75 s, well
// before the check at 6.65 s.
TEST_F(CrackSpawnTest, DistinctWelderLevelsMakeStrongerCracksAndEachWelderShortensThePeriod) {
  Start(R"({"routeCount":1,"welderCounts":[1,1,1,0,0]})");
  Seconds(0.05f);
  EXPECT_FLOAT_EQ(boiler().GetCurrentCrackSpawnRate(), 4.0f - 0.25f * 3);
  Seconds(2.4f);
  EXPECT_TRUE(cracks().empty()) << "nothing before the tank is sellable";
  Seconds(4.2f);
  ASSERT_FALSE(cracks().empty());
  const Crack& crack = *cracks().front();
  // Levels 1, 2 and 3: two levels beyond the first.
  EXPECT_EQ(crack.GetSpawnHp(), crack.isVertical ? 28.0f : 14.0f);
  // The level is the number of distinct welder levels, here 3, and a vertical crack doubles it.
  EXPECT_EQ(crack.GetCrackLevel(), crack.isVertical ? 6 : 3);
}

// The period shrinks by 0.25 s a welder down to the record's least period (1 s), never to 0
// (16 welders) or below (110 fill eleven routes): at or below 0 a crack would come every
// frame up to the cap.
TEST_F(CrackSpawnTest, ThePeriodNeverGoesBelowTheLeastPeriodWhateverTheWelderCount) {
  const struct {
    const char* layout;
    float period;
  } cases[] = {
      {R"({"routeCount":2,"welderCounts":[12,0,0,0,0]})", 1.0f},
      {R"({"routeCount":2,"welderCounts":[20,0,0,0,0]})", 1.0f},
      {R"({"routeCount":11,"welderCounts":[110,0,0,0,0]})", 1.0f},
      {R"({"routeCount":2,"welderCounts":[11,0,0,0,0]})", 4.0f - 0.25f * 11},
  };
  for (const auto& c : cases) {
    Start(c.layout);
    Seconds(0.05f);
    EXPECT_FLOAT_EQ(boiler().GetCurrentCrackSpawnRate(), c.period) << c.layout;
    engine_.reset();
  }
}

// A crack at the lowest height cracks spawn at (the holder's origin, near the tank's floor)
// is within the reach of the first route's welder, which welds it within a lap or two.
TEST_F(CrackSpawnTest, ACrackAtTheLowestSpawnHeightIsWeldedByTheFirstRoutesWelder) {
  Start(R"({"routeCount":1,"welderCounts":[1,0,0,0,0]})");
  Seconds(0.05f);
  Crack* crack = CrackPoolManager::Instance()->FetchFromPool();
  ASSERT_NE(crack, nullptr);
  BoilerSystemController& controller = boiler();
  crack->SpawnFromPool(*controller.cracksHolder, {0.0f, 0.0f, 0.0f}, {0.0f, 90.0f, 0.0f}, 10, 1, false,
                       controller.cracksHolder.get());
  const float start = crack->CurrHp();
  for (int second = 0; second < 15 && crack->CurrHp() >= start; ++second) Seconds(1.0f);
  EXPECT_LT(crack->CurrHp(), start) << "the welder rode past the lowest crack without welding it";
}

TEST_F(CrackSpawnTest, TheLiveCountFollowsTheFillAndCracksStayBelowTheWaterLimit) {
  Start(R"({"routeCount":1,"welderCounts":[0,0,0,0,0]})");  // no welder weld them away
  // Covers 20 s in half-second steps, and each check uses the fill of that moment, not the fill at
  // which a crack was spawned.
  for (int step = 0; step < 40; ++step) {
    Seconds(0.5f);
    const float fraction = boiler().GetCurrentWaterFillPercent();
    // One crack is allowed per twentieth of the tank, with at least one: a fraction of 0.5 allows
    // 10, and 0.04 gives 0, which is raised to 1.
    const int max = std::clamp(static_cast<int>(std::floor(fraction * 20.0f)), 1, 20);
    ASSERT_LE(static_cast<int>(cracks().size()), max) << "at fraction " << fraction;
    for (const auto& crack : cracks()) {
      if (crack->isVertical) {
        EXPECT_FLOAT_EQ(crack->node().localPosition().y, 0.5f);
      } else {
        // Half a tank puts the limit at 4.5. Vertical cracks are left out because their height is
        // fixed.
        EXPECT_LE(crack->node().localPosition().y, fraction * 9.0f + 1e-4f);
      }
    }
  }
  EXPECT_GE(cracks().size(), 4u) << "cracks keep coming while the tank fills";
}

}  // namespace

namespace {

// The leak is raised by hand as an event, so the water can be moved across the threshold while no
// crack exists.
TEST_F(CrackSpawnTest, TheSpawnTimerFreezesWhileTheWaterIsBelowTheSellableFraction) {
  Start(R"({"routeCount":1,"welderCounts":[0,0,0,0,0]})");
  Seconds(3.0f);
  ASSERT_GE(boiler().GetCurrentWaterFillPercent(), 0.25f);
  const float counting = boiler().GetCurrentCrackSpawnTimer();
  EXPECT_LT(counting, 4.0f) << "the timer runs once the tank is sellable";
  // A strong leak drains the tank below the threshold: the timer stands still.
  EventManager::OnCrackAffectIncrease.Raise(Payload::Of(1.0f, 8));
  // At 0.25 a level, level 8 takes the multiplier from 1 to -1, so the tank falls from about 0.3
  // to about 0.2 in this second. The timer still runs until the water passes 0.25, which is why
  // the frozen value is read afterwards.
  Seconds(1.0f);
  ASSERT_LT(boiler().GetCurrentWaterFillPercent(), 0.25f);
  const float frozen = boiler().GetCurrentCrackSpawnTimer();
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(boiler().GetCurrentCrackSpawnTimer(), frozen);
  EXPECT_TRUE(cracks().empty());
  // The leak ends, the water rises past the threshold again and the timer goes on.
  EventManager::OnCrackAffectDecrease.Raise(Payload::Of(1.0f, 8));
  // The water needs about 1 s to climb back to the threshold, which leaves about half a second for
  // the timer to count on.
  Seconds(1.5f);
  EXPECT_LT(boiler().GetCurrentCrackSpawnTimer(), frozen);
}

}  // namespace
