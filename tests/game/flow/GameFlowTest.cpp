/*
 * Drives the start, win, loss and level changes of the game through a real engine, one Step at a
 * time, and checks them in the store, the analytics reports, the state manager and the channels.
 * Start builds a new engine on the store the fixture keeps, so LEVEL and LEVELTEXT pass from one
 * engine to the next while the scene's managers are built anew. A load or reload asked for outside
 * a frame happens at once, but the game enters OnStart and reports the level only when Frames
 * steps it. The managers are reached through Instance(), so a scene has to be loaded before a test
 * uses one.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Analytics.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "game/core/Channel.h"
#include "game/core/EventManager.h"
#include "game/flow/GameController.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/StateManager.h"
#include "game/input/InputBase.h"
#include "scene/BoilerScene.h"
#include "tests/support/ChannelJournal.h"

namespace {

// The boiler scene on a shared in-memory store, so that "restarts" keep the keys.
class GameFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tuning_ = std::make_shared<TuningSet>();
    store_ = std::make_shared<engine::MemoryStore>();
  }
  void TearDown() override { engine_.reset(); }

  void Start(std::uint32_t seed = 1) {
    // The old engine has to go first. Assigning the new one directly would construct it while the
    // old one still lived, and both would share the static managers and channels.
    engine_.reset();
    engine::EngineOptions o;
    o.echoLog = false;
    o.seed = seed;
    o.store = store_;
    engine_ = std::make_unique<engine::Engine>(std::move(o));
    scene::RegisterBoilerScene(engine_->scenes(), tuning_);
    engine_->LoadSceneNow(scene::kBoilerSceneName);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step();
  }
  engine::KeyValueStore& store() { return *store_; }
  // Gives the index of the active level only if exactly one is active. Otherwise the result is
  // -100 minus the number found, so a failure tells the cases apart: -100 for none, -102 for two.
  int ActiveLevel() const {
    const auto& levels = LevelManager::Instance()->levels;
    int active = -1, count = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
      if (levels[i]->node().activeInHierarchy()) {
        active = static_cast<int>(i);
        ++count;
      }
    }
    return count == 1 ? active : -100 - count;
  }
  const std::vector<engine::AnalyticsReport>& reports() { return engine_->Service<engine::Analytics>().Reports(); }

  std::shared_ptr<TuningSet> tuning_;
  std::shared_ptr<engine::MemoryStore> store_;
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(GameFlowTest, FirstRunWritesLevelZeroStartsByItselfAndReportsLevelOne) {
  Start();
  // The default of -1 tells a written 0 from a key that is absent.
  EXPECT_EQ(store().GetInt("LEVEL", -1), 0);
  EXPECT_FALSE(store().HasKey("LEVELTEXT"));
  EXPECT_EQ(ActiveLevel(), 0);
  EXPECT_EQ(StateManager::Instance()->CurrentState(), GameState::None);
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  Frames(1);
  EXPECT_EQ(StateManager::Instance()->CurrentState(), GameState::OnStart);
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports()[0].event, engine::AnalyticsEvent::Started);
  EXPECT_EQ(reports()[0].level, 1);
}

TEST_F(GameFlowTest, NextLevelPastTheLastWrapsToARandomLevelWhileTheShownNumberCounts) {
  // Index 2 is the last level and is shown as number 3. The next level has no index of its own, so
  // LEVEL is drawn from 0 to 2 while LEVELTEXT goes on to 4.
  store().SetInt("LEVEL", 2);
  store().SetInt("LEVELTEXT", 3);
  Start();
  Frames(1);
  EXPECT_EQ(ActiveLevel(), 2);
  LevelManager::Instance()->LoadNextLevel();
  // The reload has already happened; this frame starts the new scene, which adds the second report
  // to the same engine's list.
  Frames(1);
  const int wrapped = store().GetInt("LEVEL", -1);
  EXPECT_GE(wrapped, 0);
  EXPECT_LE(wrapped, 2);
  EXPECT_EQ(ActiveLevel(), wrapped);
  EXPECT_EQ(store().GetInt("LEVELTEXT"), 4);
  ASSERT_EQ(reports().size(), 2u);
  EXPECT_EQ(reports()[1].level, 4);
  // Every wrap draws again; over several seeds each level comes up.
  std::set<int> seen;
  // The load replaces the stored index with the drawn one, so each pass puts back 3, one past the
  // last level. The loop stops once three different levels have come up; 40 seeds are only the
  // limit.
  for (std::uint32_t seed = 1; seed <= 40 && seen.size() < 3; ++seed) {
    store().SetInt("LEVEL", 3);
    Start(seed);
    seen.insert(store().GetInt("LEVEL"));
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(GameFlowTest, PreviousLevelAtTheFirstLeavesKeysAndReloads) {
  Start();
  Frames(1);
  // A Ref tests false once its object is destroyed, which a plain pointer could not show.
  engine::Ref<GameManager> before(GameManager::Instance());
  LevelManager::Instance()->LoadPreviousLevel();
  EXPECT_FALSE(before) << "outside a frame the reload happens at once";
  EXPECT_EQ(store().GetInt("LEVEL", -1), 0);
  // LEVELTEXT is absent right after a first load, so by now it has been written, as 1 for index 0.
  EXPECT_EQ(store().GetInt("LEVELTEXT", -1), 1);
}

// The win before the first frame comes before OnStart and leaves no trace in the reports. After
// the frame the list holds Started and then one Completed: the second win and the late loss add
// nothing, and the state stays OnWin.
TEST_F(GameFlowTest, WinTwiceReportsOnceAndWinBeforeStartReportsNothing) {
  Start();
  GameManager::Instance()->WinGame();
  EXPECT_TRUE(reports().empty());
  Frames(1);
  GameManager::Instance()->WinGame();
  GameManager::Instance()->WinGame();
  GameManager::Instance()->LoseGame();
  ASSERT_EQ(reports().size(), 2u);
  EXPECT_EQ(reports()[1].event, engine::AnalyticsEvent::Completed);
  EXPECT_EQ(StateManager::Instance()->CurrentState(), GameState::OnWin);
}

TEST_F(GameFlowTest, ResetLevelRaisesTheResetAndReloadsWithTheSameKeys) {
  Start();
  Frames(1);
  ChannelJournal heard{LevelManager::OnLevelReset};
  LevelManager::Instance()->ResetLevel();
  heard.StopHearing();
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_EQ(StateManager::Instance()->CurrentState(), GameState::None) << "a fresh state manager";
  Frames(1);
  EXPECT_EQ(StateManager::Instance()->CurrentState(), GameState::OnStart);
  // Both loads ran on one engine, so the report of the restarted level joins the first one.
  EXPECT_EQ(reports().size(), 2u);
  EXPECT_EQ(store().GetInt("LEVEL", -1), 0);
}

TEST_F(GameFlowTest, PressRelaysTheSpeedUpOnlyWhileClickingIsAllowed) {
  Start();
  Frames(1);
  ChannelJournal heard{EventManager::OnIncreaseWelderSpeed};
  InputBase::OnInputPressed.Raise(engine::Touch{});
  // Closing the gate between two equal presses means that the single entry in the journal comes
  // from the first.
  engine::SceneManager::FindObjectOfType<GameController>()->canClick = false;
  InputBase::OnInputPressed.Raise(engine::Touch{});
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].payload().size(), 0u);
}

TEST_F(GameFlowTest, EveryChannelIsEmptyOnceTheEngineIsGone) {
  Start();
  Frames(3);
  // The reset in the middle replaces a scene that had its listeners registered, so the final count
  // covers those as well as the last scene's.
  LevelManager::Instance()->ResetLevel();
  Frames(3);
  engine_.reset();
  ChannelBase::ForEach([](const ChannelBase& c) { EXPECT_EQ(c.count(), 0u) << c.name(); });
}

// Builds its own engine because Start would load the boiler scene. The LevelManager here gets no
// levels, so currLevel stays empty, yet the state still reaches OnStart.
TEST_F(GameFlowTest, EmptyLevelListWarnsAndPlaysWithoutALevel) {
  engine::EngineOptions o;
  o.echoLog = false;
  o.store = store_;
  engine_ = std::make_unique<engine::Engine>(std::move(o));
  engine_->scenes().Register("bare", [](engine::Scene& s) {
    s.CreateRoot("game").AddComponent<GameManager>();
    s.CreateRoot("state").AddComponent<StateManager>();
    s.CreateRoot("levels").AddComponent<LevelManager>();
    s.CreateRoot("controller").AddComponent<GameController>();
  });
  engine_->LoadSceneNow("bare");
  Frames(2);
  EXPECT_FALSE(LevelManager::Instance()->currLevel);
  EXPECT_EQ(StateManager::Instance()->CurrentState(), GameState::OnStart);
  const auto& lines = engine_->log().Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].level, engine::LogLevel::Warning);
}

}  // namespace
