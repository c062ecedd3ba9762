// A frame of real play allocates nothing: the boiler scene played in-process as the built-in
// player plays it (crack taps, purchases, merges and sales through the buttons, their
// sounds, cracks spawning, leaking and welded shut), with every heap allocation of the
// program counted. The one exception is a frame in which the game grows (a welder added, a
// merge, a route): a list may then grow to a size the game never had before, once per
// size; those frames are counted apart. This executable replaces operator new, so it holds
// this test alone.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/Autoplay.h"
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

std::atomic<std::size_t> g_allocations{0};

void* Counted(std::size_t size) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}

void* CountedAligned(std::size_t size, std::align_val_t align) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  const auto a = static_cast<std::size_t>(align);
  return std::aligned_alloc(a, (size + a - 1) / a * a);  // a whole number of alignments
}

void* OrThrow(void* p) {
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

// Every form of operator new is counted, and every form pairs with free, whichever build:
// under the address sanitizer the forms left out would be the sanitizer's own, uncounted
// and reported as mismatched when freed here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) { return OrThrow(Counted(size)); }
void* operator new[](std::size_t size) { return OrThrow(Counted(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Counted(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Counted(size); }
void* operator new(std::size_t size, std::align_val_t align) { return OrThrow(CountedAligned(size, align)); }
void* operator new[](std::size_t size, std::align_val_t align) { return OrThrow(CountedAligned(size, align)); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return CountedAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return CountedAligned(size, align);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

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
    UpgradeManager::OnSomethingUpgrade.Subscribe(this, &Happenings::OnUpgrade);
    EventManager::OnCrackSpawned.Subscribe(this, &Happenings::OnCrackSpawned);
    EventManager::OnCrackRemoved.Subscribe(this, &Happenings::OnCrackRemoved);
  }
  ~Happenings() {
    UpgradeManager::OnSomethingUpgrade.Unsubscribe(this, &Happenings::OnUpgrade);
    EventManager::OnCrackSpawned.Unsubscribe(this, &Happenings::OnCrackSpawned);
    EventManager::OnCrackRemoved.Unsubscribe(this, &Happenings::OnCrackRemoved);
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
        const std::size_t before = g_allocations.load(std::memory_order_relaxed);
        const app::Autoplayer::Decision decision = player_.Decide();
        count.steady += g_allocations.load(std::memory_order_relaxed) - before;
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
      const std::size_t before = g_allocations.load(std::memory_order_relaxed);
      scene_.Frame(std::move(touches));
      const std::size_t made = g_allocations.load(std::memory_order_relaxed) - before;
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

}  // namespace
