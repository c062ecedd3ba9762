// Time away: played frame by frame it is the untouched game, silent and in one batch; the
// stamp reads as no time away when it cannot be trusted; the panel shows once and goes.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/CatchUp.h"
#include "app/HeldInput.h"
#include "app/StateDump.h"
#include "app/Storage.h"
#include "app/TimeAway.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Analytics.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/Haptics.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Button.h"
#include "game/flow/AwayPanel.h"
#include "game/flow/AwayStamp.h"
#include "tests/support/InProcessScene.h"
#include "tests/support/JournalStore.h"
#include "tests/support/StoreTestSupport.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr long long kAwayFrames = 3600;  // a game minute at the fixed step
constexpr double kAwaySeconds = kAwayFrames / 60.0;
constexpr std::int64_t kNow = 1'800'000'000;

// A game some way in: two routes, five welders of two levels, money and half a tank.
void FillSave(engine::KeyValueStore& store) {
  store.SetString("WeldSystemSaveData", R"({"routeCount":2,"welderCounts":[3,1,0,0,0]})");
  store.SetInt("AddWelder", 5);
  store.SetInt("Merge", 1);
  store.SetInt("AddRoute", 1);
  store.SetFloat("MONEY", 500.0f);
  store.SetFloat("WATER", 5.0f);
}

// The state without what only the catch-up changes: the feelings it keeps quiet, its own
// report, summary and stamp.
Json GameState() {
  Json state = app::BuildState("");
  for (const char* member : {"sounds", "haptics", "analytics", "away"}) state.erase(member);
  state["store"].erase(AwayStamp::kKey);
  return state;
}

AwayPanel& Panel() {
  auto* panel = engine::SceneManager::FindObjectOfType<AwayPanel>();
  EXPECT_NE(panel, nullptr);
  return *panel;
}

class TimeAwayTest : public ::testing::Test {
 protected:
  void Start(std::shared_ptr<engine::KeyValueStore> store, std::uint32_t seed = 3) {
    engine::EngineOptions options;
    options.store = std::move(store);
    options.seed = seed;
    game_.Start(std::move(options));
  }
  engine::Engine& Engine() { return engine::Engine::Current(); }

  InProcessScene game_;
};

TEST_F(TimeAwayTest, PlaysTheUntouchedGameSilently) {
  auto played = std::make_shared<engine::MemoryStore>();
  FillSave(*played);
  Start(played);
  game_.Frames(kAwayFrames);
  const Json untouched = GameState();
  ASSERT_GT(untouched["money"]["balance"].get<double>(), 500.0) << "the fixture earns nothing: it shows no fault";

  auto away = std::make_shared<engine::MemoryStore>();
  FillSave(*away);
  Start(away);
  app::CatchUp catchUp(Engine(), kAwaySeconds, kNow);
  EXPECT_TRUE(catchUp.Play(kAwayFrames));
  EXPECT_EQ(GameState(), untouched);
  EXPECT_EQ(Engine().Service<engine::AudioOutput>().device().totalPlays(), 0u) << "a sound played while away";
  for (int intensity = 0; intensity < engine::Haptics::kIntensities; ++intensity) {
    EXPECT_EQ(Engine().Service<engine::Haptics>().count(intensity), 0) << "a haptic while away";
  }
  const AwayPlay::Summary& summary = catchUp.summary();
  EXPECT_DOUBLE_EQ(summary.seconds, kAwaySeconds);
  EXPECT_GT(summary.cracks, 0);
  EXPECT_FLOAT_EQ(summary.money, away->GetFloat("MONEY") - 500.0f);
  EXPECT_EQ(away->GetString(AwayStamp::kKey), std::to_string(kNow));
  ASSERT_FALSE(Engine().Service<engine::Analytics>().Reports().empty());
  EXPECT_EQ(Engine().Service<engine::Analytics>().Reports().back().event, engine::AnalyticsEvent::Away);
  // The game sounds again once the catch-up is over.
  game_.Frames(600);
  EXPECT_GT(Engine().Service<engine::AudioOutput>().device().totalPlays(), 0u);
}

// A kill at any moment of the catch-up finds the disk as it was before it; its one write
// holds the whole of it, the stamp included.
TEST_F(TimeAwayTest, WritesNothingUntilItEnds) {
  auto store = std::make_shared<JournalStore>();
  FillSave(*store);
  AwayStamp::Write(*store, kNow - 3600);
  Start(store);
  const std::size_t before = store->disk.size();
  const JournalStore::State saved = store->disk.back();
  {
    app::CatchUp catchUp(Engine(), kAwaySeconds, kNow);
    EXPECT_FALSE(catchUp.Play(kAwayFrames - 1));
    EXPECT_EQ(store->disk.size(), before) << "a write reached the disk during the catch-up";
    EXPECT_NE(store->Entries(), saved) << "the catch-up changed nothing: the test shows no fault";
    EXPECT_TRUE(catchUp.Play(1));
  }
  ASSERT_EQ(store->disk.size(), before + 1);
  EXPECT_EQ(store->disk.back(), store->Entries());
  EXPECT_EQ(std::get<std::string>(store->disk.back().at(AwayStamp::kKey)), std::to_string(kNow));
}

// The same on the save file itself: a process killed halfway through the catch-up leaves
// the file as it was before it, stamp included.
TEST_F(TimeAwayTest, AKilledCatchUpLeavesTheSaveFileAsItWas) {
  storetest::TempDir dir;
  ASSERT_TRUE(dir.ok());
  auto open = [&] {
    std::string error;
    auto store = app::OpenSaveStorage(dir.path(), error).store;
    EXPECT_NE(store, nullptr) << error;
    return store;
  };
  {
    auto store = open();
    FillSave(*store);
    AwayStamp::Write(*store, kNow - 3600);
    Start(store);
    game_.Frames(60);
    game_.Stop();
  }
  const auto before = open()->Entries();
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    auto store = open();
    if (!store) _exit(3);
    Start(store);
    app::CatchUp catchUp(Engine(), kAwaySeconds, kNow);
    catchUp.Play(kAwayFrames / 2);
    raise(SIGKILL);
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child exited with " << WEXITSTATUS(status);
  EXPECT_EQ(open()->Entries(), before);
}

TEST_F(TimeAwayTest, PanelShowsOnceAndGoes) {
  Start(std::make_shared<engine::MemoryStore>());
  game_.Frame();
  EXPECT_FALSE(Panel().shown());
  app::CatchUp(Engine(), 30.0, std::nullopt).Play(kAwayFrames);
  ASSERT_TRUE(Panel().shown());
  EXPECT_TRUE(app::BuildState("")["away"]["panel"].get<bool>());
  EXPECT_EQ(Panel().text->text(), AwayPanel::SummaryText(Panel().last()));
  auto* button = Panel().panel->Find("Card")->Find("GoOn")->GetComponent<engine::ui::Button>();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->Press());
  game_.Frames(60);
  EXPECT_FALSE(Panel().shown());
  const Json away = app::BuildState("")["away"];
  EXPECT_EQ(away["seconds"].get<double>(), 30.0) << "the last catch-up is still reported";
  EXPECT_FALSE(away["panel"].get<bool>());
}

TEST(AwayPanelText, SaysHowLongInTheGamesTerms) {
  EXPECT_EQ(AwayPanel::DurationText(45.4), "45 s");
  EXPECT_EQ(AwayPanel::DurationText(14 * 60 + 59), "14 min");
  EXPECT_EQ(AwayPanel::DurationText(7200), "2 h 0 min");
  EXPECT_EQ(AwayPanel::SummaryText({3725.0, 1, 1234.0f}),
            "Away 1 h 2 min<br>The welders sealed 1 crack<br>and earned 1.23k<sprite=0>");
}

// What the stamp reads as: time away only for a stamp the game wrote, behind the clock.
TEST(AwayStampTest, ReadsOnlyATrustedStampAsTimeAway) {
  struct Case {
    const char* name;
    std::optional<engine::StoredValue> stored;
    std::int64_t away;
    bool repaired;
  };
  const std::vector<Case> cases = {
      {"absent", std::nullopt, 0, false},
      {"an hour ago", std::string(std::to_string(kNow - 3600)), 3600, false},
      {"this second", std::string(std::to_string(kNow)), 0, false},
      {"ahead of the clock", std::string(std::to_string(kNow + 60)), 0, false},
      {"an integer", std::int32_t{5}, 0, true},
      {"a float", 1.0f, 0, true},
      {"text", std::string("yesterday"), 0, true},
      {"empty", std::string(""), 0, true},
      {"signed", std::string("-5"), 0, true},
      {"leading zero", std::string("0123"), 0, true},
      {"too long", std::string("12345678901234567890"), 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine engine([] {
      engine::EngineOptions options;
      options.echoLog = false;
      return options;
    }());
    engine::KeyValueStore& store = engine.Service<engine::SaveStore>().store();
    if (c.stored) {
      std::visit(
          [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) store.SetString(AwayStamp::kKey, v);
            if constexpr (std::is_same_v<T, float>) store.SetFloat(AwayStamp::kKey, v);
            if constexpr (std::is_same_v<T, std::int32_t>) store.SetInt(AwayStamp::kKey, v);
          },
          *c.stored);
    }
    EXPECT_EQ(AwayStamp::SecondsAway(store, kNow), c.away);
    EXPECT_EQ(store.HasKey(std::string(AwayStamp::kKey) + ".damaged"), c.repaired);
    if (c.repaired) {
      EXPECT_EQ(store.GetString(AwayStamp::kKey), std::to_string(kNow));
      ASSERT_FALSE(engine.log().Lines().empty());
      EXPECT_NE(engine.log().Lines().back().text.find("\"LASTPLAYED\""), std::string::npos);
    }
  }
}

// The loop's side: the time since the stamp is played, capped; a clock gone back, or too
// short a time, plays nothing; the input is held while it plays.
class TimeAwayLoopTest : public TimeAwayTest {
 protected:
  void Return(std::int64_t stampAgo, std::optional<double> asked = {}) {
    store_ = std::make_shared<engine::MemoryStore>();
    AwayStamp::Write(*store_, kNow - stampAgo);
    Start(store_);
    away_ = std::make_unique<app::TimeAway>(Engine(), *game_.tuning(), input_, nullptr, [] { return kNow; });
    away_->Return(asked);
  }
  double Played() {
    if (!away_->catchingUp()) return 0.0;
    while (!away_->PlaySlice(1000.0)) {
    }
    return Panel().last().seconds;
  }

  engine::ScriptedInputSource source_;
  app::HeldInput input_{source_};
  std::shared_ptr<engine::MemoryStore> store_;
  std::unique_ptr<app::TimeAway> away_;
};

TEST_F(TimeAwayLoopTest, PlaysTheTimeSinceTheStampCapped) {
  Return(90);
  EXPECT_TRUE(input_.held);
  EXPECT_NEAR(Played(), 90.0, 1e-9);
  EXPECT_FALSE(input_.held);
  Return(-3600);  // the clock went back an hour
  EXPECT_FALSE(away_->catchingUp());
  Return(4);  // too short to be worth a panel
  EXPECT_FALSE(away_->catchingUp());
  Return(0, 30.0);  // --away: the time asked, whatever the stamp
  EXPECT_NEAR(Played(), 30.0, 1e-9);
  auto tuning = std::make_shared<TuningSet>(*game_.tuning());
  tuning->boiler.awayMostSeconds = 20.0f;
  away_ = std::make_unique<app::TimeAway>(Engine(), *tuning, input_, nullptr, [] { return kNow; });
  away_->Return(3600.0);
  EXPECT_NEAR(Played(), 20.0, 1e-9);
  tuning->boiler.awayMostSeconds = 0.0f;  // off
  away_->Return(3600.0);
  EXPECT_FALSE(away_->catchingUp());
}

TEST_F(TimeAwayLoopTest, StampsOncePerSecondPlayed) {
  std::int64_t now = kNow;
  store_ = std::make_shared<engine::MemoryStore>();
  Start(store_);
  app::TimeAway away(Engine(), *game_.tuning(), input_, nullptr, [&] { return now; });
  away.Played();
  EXPECT_EQ(store_->GetString(AwayStamp::kKey), std::to_string(kNow));
  now += 1;
  away.Played();
  EXPECT_EQ(store_->GetString(AwayStamp::kKey), std::to_string(kNow + 1));
}

}  // namespace
