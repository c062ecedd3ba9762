#pragma once
// A player for the frame benchmarks that plays as the built-in one does (app/Autoplay): every
// few frames it may sell, presses an upgrade button through its binding and taps the toughest
// crack through the engine's input, a press in one frame and a release in the next. Its touches come from lists built before the measurement, so that
// playing allocates nothing of its own: the allocations of a measured frame are the game's.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/StateDump.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/boiler/BoilerSystemController.h"
#include "game/boiler/Crack.h"
#include "game/core/EventManager.h"
#include "game/economy/Upgrade.h"
#include "game/economy/UpgradeManager.h"

namespace bench {

// One list of touches a frame, made with room for a touch. A frame's list is moved into the
// engine's input, so the storage it holds goes along and nothing is allocated to feed it.
class PrebuiltTouches : public engine::InputSource {
 public:
  explicit PrebuiltTouches(std::size_t frames) : lists_(frames) {
    for (auto& list : lists_) list.reserve(1);
  }

  // The frame the next poll serves.
  std::size_t frame() const { return next_; }
  // A touch for that frame; frames past the lists get none.
  void Put(std::size_t frame, const engine::Touch& touch) {
    if (frame < lists_.size()) lists_[frame].assign(1, touch);
  }

  void Poll(engine::Input& input) override {
    if (next_ >= lists_.size()) {
      input.SetTouches({});
    } else {
      input.SetTouches(std::move(lists_[next_]));
    }
    ++next_;
  }

 private:
  std::vector<std::vector<engine::Touch>> lists_;
  std::size_t next_ = 0;
};

// Plays on the current engine's boiler scene; Frame() is called before each engine step.
// It merges every kMergeFrames frames while a merge is offered and adds a welder at the other
// decisions while there is room, so a full layout stays full and keeps merging. It sells
// every kSellFrames frames, at the first decision that finds the Sell button lit: at full load
// the leaking cracks hold the tank at about a quarter full, so waiting for a full tank as the
// built-in player does would never sell.
class BenchPlayer {
 public:
  static constexpr std::size_t kDecisionFrames = 6;  // as the built-in player
  static constexpr std::size_t kMergeFrames = 120;
  static constexpr std::size_t kSellFrames = 600;

  // What happened while the player played.
  struct Tally {
    std::int64_t taps = 0;
    std::int64_t cracksWelded = 0;
    std::int64_t merges = 0;
    std::int64_t welders = 0;
    std::int64_t sales = 0;
  };

  BenchPlayer(engine::Engine& engine, std::size_t frames) : touches_(frames) {
    engine.Service<engine::Input>().AddSource(&touches_);
    boiler_ = engine::SceneManager::FindObjectOfType<BoilerSystemController>();
    upgrades_ = UpgradeManager::Instance();
    EventManager::OnCrackRemoved.Subscribe<&BenchPlayer::OnCrackRemoved>(this);
    UpgradeManager::OnSomethingUpgrade.Subscribe<&BenchPlayer::OnUpgrade>(this);
  }
  ~BenchPlayer() {
    EventManager::OnCrackRemoved.Unsubscribe<&BenchPlayer::OnCrackRemoved>(this);
    UpgradeManager::OnSomethingUpgrade.Unsubscribe<&BenchPlayer::OnUpgrade>(this);
  }
  BenchPlayer(const BenchPlayer&) = delete;
  BenchPlayer& operator=(const BenchPlayer&) = delete;

  bool ready() const { return boiler_ && upgrades_; }
  const Tally& tally() const { return tally_; }
  void ResetTally() { tally_ = {}; }

  void Frame() {
    const std::size_t frame = touches_.frame();
    if (frame % kDecisionFrames != 0) return;
    if (frame >= nextSale_ && Press(UpgradeTypes::Sell)) nextSale_ = frame + kSellFrames;
    if (frame % kMergeFrames != 0 || !Press(UpgradeTypes::Merge)) Press(UpgradeTypes::AddWelder);
    if (const Crack* crack = ToughestCrack()) {
      const engine::Vector2 at = app::CrackScreenPoint(*crack);
      touches_.Put(frame, {0, at, {0.0f, 0.0f}, engine::TouchPhase::Began});
      touches_.Put(frame + 1, {0, at, {0.0f, 0.0f}, engine::TouchPhase::Ended});
      ++tally_.taps;
    }
  }

 private:
  // Presses the button when it is on screen and can be bought, as a finger could.
  bool Press(UpgradeTypes type) {
    Upgrade* upgrade = upgrades_->GetUpgrade(type);
    if (!upgrade || !upgrade->node().activeInHierarchy() || !upgrade->available()) return false;
    auto* button = upgrade->node().GetComponent<engine::ui::Button>();
    return button && button->Press();
  }

  const Crack* ToughestCrack() const {
    const Crack* best = nullptr;
    for (const auto& ref : boiler_->GetActiveCracks()) {
      const Crack* crack = ref.get();
      if (crack && (!best || crack->CurrHp() > best->CurrHp())) best = crack;
    }
    return best;
  }

  void OnCrackRemoved(const Payload&) { ++tally_.cracksWelded; }
  void OnUpgrade(UpgradeTypes type, Upgrade*) {
    if (type == UpgradeTypes::Merge) ++tally_.merges;
    if (type == UpgradeTypes::AddWelder) ++tally_.welders;
    if (type == UpgradeTypes::Sell) ++tally_.sales;
  }

  PrebuiltTouches touches_;
  BoilerSystemController* boiler_ = nullptr;
  UpgradeManager* upgrades_ = nullptr;
  std::size_t nextSale_ = 0;
  Tally tally_;
};

}  // namespace bench
