// A frame of real play allocates nothing: the boiler scene played in-process as the built-in
// player plays it (crack taps, purchases, merges and sales through the buttons, their
// sounds, cracks spawning, leaking and welded shut), with every heap allocation of the
// program counted. The one exception is a frame in which the game grows (a welder added, a
// merge, a route): a list may then grow to a size the game never had before, once per
// size; those frames are counted apart. And the full load (11 routes of 10 welders) played
// as the frame benchmark plays it, for minutes: a game that allocates more the longer it
// runs shows only over minutes (the prices' texts lengthen as they rise). This
// executable replaces the C allocator's entry points, so it holds these tests alone.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/Autoplay.h"
#include "bench/AllocationCounter.h"  // counts every heap allocation of the program
#include "bench/BenchPlayer.h"
#include "bench/BenchScene.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventManager.h"
#include "game/core/Payload.h"
#include "game/data/UpgradeTypes.h"
#include "game/economy/Upgrade.h"
#include "game/economy/UpgradeManager.h"
#include "tests/support/InProcessScene.h"

namespace {

// Plays out loud as far as the game can tell, as the window's device does: no play log.
class SpeakerDevice : public engine::AudioDevice {
 protected:
  void Output(Voice, const std::string&, float, float, bool) override {}
};

// What happens in the game while it is counted: purchases and sales by the buttons'
// types, and cracks spawned and welded shut.
// What has happened in play so far.
struct Tally {
  int Count(UpgradeTypes type) const { return upgrades[static_cast<std::size_t>(type)]; }
  // Purchases that make the game bigger: more welders, a merge's new welder, a route.
  int Growth() const { return Count(UpgradeTypes::AddWelder) + Count(UpgradeTypes::Merge) + Count(UpgradeTypes::AddRoute); }

  std::array<int, kAllUpgradeTypes.size()> upgrades{};
  int cracksSpawned = 0;
  int cracksWelded = 0;
};

// Keeps the tally of purchases and sales made through the buttons and of cracks come and gone.
struct Happenings {
  Happenings() {
    UpgradeManager::OnSomethingUpgrade.Subscribe<&Happenings::OnUpgrade>(this);
    EventManager::OnCrackSpawned.Subscribe<&Happenings::OnCrackSpawned>(this);
    EventManager::OnCrackRemoved.Subscribe<&Happenings::OnCrackRemoved>(this);
  }
  ~Happenings() {
    UpgradeManager::OnSomethingUpgrade.Unsubscribe<&Happenings::OnUpgrade>(this);
    EventManager::OnCrackSpawned.Unsubscribe<&Happenings::OnCrackSpawned>(this);
    EventManager::OnCrackRemoved.Unsubscribe<&Happenings::OnCrackRemoved>(this);
  }
  void OnUpgrade(UpgradeTypes type, Upgrade*) { ++tally.upgrades[static_cast<std::size_t>(type)]; }
  void OnCrackSpawned(const Payload&) { ++tally.cracksSpawned; }
  void OnCrackRemoved(const Payload&) { ++tally.cracksWelded; }

  Tally tally;
};

// Where a finger presses an upgrade button: the middle of its rectangle on the screen.
std::optional<engine::Vector2> ButtonPoint(UpgradeTypes type) {
  const Upgrade* button = UpgradeManager::Instance() ? UpgradeManager::Instance()->GetUpgrade(type) : nullptr;
  const auto* rect = button ? button->node().GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!rect) return std::nullopt;
  return rect->screenRect().center();
}

class RealPlay {
 public:
  explicit RealPlay(InProcessScene& scene) : scene_(scene) {}

  // What a stretch of play allocated: in the player's deciding and the frames themselves (the
  // touch lists handed over, and the harness's lookup of where the buttons are, are made
  // outside the count), apart for the frames in which the game grew.
  struct Count {
    std::size_t steady = 0;
    std::size_t growing = 0;
    int growthFrames = 0;
  };

  // Plays `frames` frames as the built-in player decides.
  Count Play(int frames, const Tally& tally) {
    Count count;
    for (int frame = 0; frame < frames; ++frame) {
      if (frame % app::Autoplayer::kDecisionFrames == 0) {
        const std::size_t before = bench::Allocations();
        const app::Autoplayer::Decision decision = player_.Decide();
        count.steady += bench::Allocations() - before;
        for (UpgradeTypes type : decision.clicks) {
          if (const auto point = ButtonPoint(type)) taps_.push_back(*point);
        }
        if (decision.tap) taps_.push_back(*decision.tap);
      }
      // One finger: down in a frame, up in the next, then the next tap.
      std::vector<engine::Touch> touches;
      if (!taps_.empty()) {
        const engine::TouchPhase phase = down_ ? engine::TouchPhase::Ended : engine::TouchPhase::Began;
        touches.push_back({0, taps_.front(), {0.0f, 0.0f}, phase});
        if (down_) taps_.erase(taps_.begin());
        down_ = !down_;
      }
      const int grownBefore = tally.Growth();
      const std::size_t before = bench::Allocations();
      scene_.Frame(std::move(touches));
      const std::size_t made = bench::Allocations() - before;
      // What a purchase builds finishes in the frames after it: a new route is made a frame
      // later and samples its path in its first-frame step.
      const bool grew = tally.Growth() != grownBefore;
      if (grew || framesSinceGrowth_ < 2) {
        count.growing += made;
        ++count.growthFrames;
      } else {
        count.steady += made;
      }
      framesSinceGrowth_ = grew ? 0 : framesSinceGrowth_ + 1;
    }
    return count;
  }

 private:
  InProcessScene& scene_;
  app::Autoplayer player_;
  std::vector<engine::Vector2> taps_;
  bool down_ = false;
  int framesSinceGrowth_ = 2;
};

TEST(FrameAllocationTest, RealPlayAllocatesNothingOnceWarm) {
  InProcessScene scene;
  engine::EngineOptions options;
  options.seed = 1;
  scene.Start(std::move(options));
  engine::Engine::Current().Service<engine::AudioOutput>().SetDevice(std::make_unique<SpeakerDevice>());
  scene.Frame();

  RealPlay play(scene);
  Happenings happenings;
  // Warm: the pools, lists and labels reach their working sizes, a merge among what they saw.
  constexpr int kMinute = 60 * 60;
  play.Play(3 * kMinute, happenings.tally);
  for (int minute = 3; minute < 30 && happenings.tally.Count(UpgradeTypes::Merge) == 0; ++minute) {
    play.Play(kMinute, happenings.tally);
  }
  ASSERT_GT(happenings.tally.Count(UpgradeTypes::Merge), 0) << "no merge in half an hour of play";

  // Measured: whole minutes of play until they hold a sale, a new welder and a merge.
  const Tally before = happenings.tally;
  const engine::AudioDevice& audio = engine::AudioOutput::Current();
  const std::uint64_t soundsBefore = audio.totalPlays();
  RealPlay::Count count;
  const auto playedAll = [&] {
    for (UpgradeTypes type : {UpgradeTypes::Sell, UpgradeTypes::AddWelder, UpgradeTypes::Merge}) {
      if (happenings.tally.Count(type) == before.Count(type)) return false;
    }
    return true;
  };
  for (int minute = 0; minute < 10 && (minute == 0 || !playedAll()); ++minute) {
    const RealPlay::Count more = play.Play(kMinute, happenings.tally);
    count.steady += more.steady;
    count.growing += more.growing;
    count.growthFrames += more.growthFrames;
  }
  const Tally& after = happenings.tally;
  // What was measured is real play: sounds, sales, new welders and merges bought through the
  // buttons, cracks spawning and welded shut.
  EXPECT_GT(audio.totalPlays(), soundsBefore);
  for (UpgradeTypes type : {UpgradeTypes::Sell, UpgradeTypes::AddWelder, UpgradeTypes::Merge}) {
    EXPECT_GT(after.Count(type), before.Count(type)) << UpgradeTypesName(type);
  }
  EXPECT_GT(after.cracksSpawned, before.cracksSpawned);
  EXPECT_GT(after.cracksWelded, before.cracksWelded);
  EXPECT_EQ(count.steady, 0u);
  ::testing::Test::RecordProperty("growthFrames", count.growthFrames);
  ::testing::Test::RecordProperty("growthAllocations", static_cast<int>(count.growing));
}

// The minutes measured at full load: ten in an optimised build (under two seconds); an
// unoptimised one plays the full load some twenty times slower, and measures one.
#ifdef NDEBUG
constexpr int kFullLoadMinutes = 10;
#else
constexpr int kFullLoadMinutes = 1;
#endif

// Minutes at full load, after one that brings the lists to their working sizes. A frame
// that keeps a log line pays for the line's text (and now and then for the list's growth):
// the log keeps every line for the state dump. Every other frame allocates nothing.
TEST(FrameAllocationTest, FullLoadPlaysOnWithoutAllocating) {
  auto engine = bench::LoadBoilerScene(bench::kFullLayout, bench::FullLoadStore());
  ASSERT_TRUE(engine) << "the tuning files cannot be read";
  engine->Service<engine::AudioOutput>().device().KeepPlayLog(false);  // as the window's device
  constexpr int kMinute = 60 * 60;
  bench::BenchPlayer player(*engine, (1 + kFullLoadMinutes) * kMinute);
  ASSERT_TRUE(player.ready());
  const auto frame = [&] {
    player.Frame();
    engine->Step();
  };
  for (int i = 0; i < kMinute; ++i) frame();
  player.ResetTally();

  std::size_t steady = 0, logging = 0, lines = 0;
  for (int i = 0; i < kFullLoadMinutes * kMinute; ++i) {
    const std::size_t logged = engine->log().Lines().size();
    const std::size_t before = bench::Allocations();
    frame();
    const std::size_t made = bench::Allocations() - before;
    const std::size_t added = engine->log().Lines().size() - logged;
    (added == 0 ? steady : logging) += made;
    lines += added;
  }
  const bench::BenchPlayer::Tally& tally = player.tally();
  EXPECT_GT(tally.merges, 0);
  EXPECT_GT(tally.sales, 0);
  EXPECT_GT(tally.welders, 0);
  EXPECT_GT(tally.cracksWelded, 0);
  EXPECT_EQ(steady, 0u);
  EXPECT_LE(logging, 2 * lines);
  ::testing::Test::RecordProperty("logLines", static_cast<int>(lines));
}

}  // namespace
