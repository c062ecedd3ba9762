/*
 * Replays time away as a run of fixed engine steps and sums up what it brought. The constructor
 * fixes the number of frames, notes the money and opens a store batch; Play steps the engine in
 * slices; Finish closes what the constructor opened and shows the result. Finish runs once, from
 * Play when the last frame is done or else from the destructor.
 */
#include "app/CatchUp.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Analytics.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneManager.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SaveStore.h"
#include "game/core/EventManager.h"
#include "game/data/TuningLoader.h"
#include "game/economy/MoneyManager.h"
#include "game/flow/AwayPanel.h"
#include "game/flow/AwayStamp.h"
#include "game/flow/LevelManager.h"

namespace app {
namespace {

// With the rewards of the last frames, which land a frame later.
float Balance() {
  const MoneyManager* money = MoneyManager::Instance();
  return money ? money->moneyWithPending() : 0.0f;
}

}  // namespace

double AwayToPlay(double seconds, const TuningSet& tuning) {
  const double played = std::min(seconds, static_cast<double>(tuning.boiler.awayMostSeconds));
  return played >= kLeastAwaySeconds ? played : 0.0;
}

CatchUp::CatchUp(engine::Engine& engine, double seconds, std::optional<std::int64_t> stamp)
    : engine_(engine), stamp_(stamp) {
  const double step = engine.options().fixedDeltaTime;
  // The nearest whole number of frames, not below 0: 10 s at a step of 0.02 s is 500.
  frames_ = std::max(0LL, std::llround(seconds / step));
  summary_.seconds = static_cast<double>(frames_) * step;
  moneyBefore_ = Balance();
  quiet_.emplace();
  engine_.Service<engine::SaveStore>().store().BeginBatch();
  EventManager::OnCrackRemoved.Subscribe<&CatchUp::OnCrackRemoved>(this);
}

// A catch-up dropped before its end (the program ends) writes what it played: the process
// that drops it is ending, and the frames played are the game's own.
CatchUp::~CatchUp() {
  if (!done_) Finish();
}

bool CatchUp::Play(long long frames) {
  for (long long i = 0; i < frames && played_ < frames_; ++i, ++played_) engine_.Step(engine_.options().fixedDeltaTime);
  if (played_ >= frames_ && !done_) Finish();
  return done_;
}

double CatchUp::progress() const { return frames_ > 0 ? static_cast<double>(played_) / frames_ : 1.0; }

void CatchUp::OnCrackRemoved(const Payload&) { ++summary_.cracks; }

void CatchUp::Finish() {
  done_ = true;
  EventManager::OnCrackRemoved.Unsubscribe<&CatchUp::OnCrackRemoved>(this);
  summary_.money = Balance() - moneyBefore_;
  // Worked out again from the frames really played, which are fewer than planned when the
  // destructor ends the catch-up early.
  summary_.seconds = static_cast<double>(played_) * engine_.options().fixedDeltaTime;
  engine::KeyValueStore& store = engine_.Service<engine::SaveStore>().store();
  // Has to come before EndBatch, or the stamp would fall outside the batch that holds the progress
  // it belongs to.
  if (stamp_) AwayStamp::Write(store, *stamp_);
  store.EndBatch();
  quiet_.reset();
  const int level = store.GetInt(LevelManager::kLevelTextKey, 1);
  engine_.Service<engine::Analytics>().Report(engine::AnalyticsEvent::Away, level);
  if (auto* panel = engine::SceneManager::FindObjectOfType<AwayPanel>()) panel->Show(summary_);
}

}  // namespace app
