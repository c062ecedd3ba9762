/*
 * Turns the seconds since the last stamp into a catch-up that is played in slices, and renews the
 * stamp as ordinary frames go by. Return sets the catch-up going; the caller then repeats
 * PlaySlice until it is true, which gives input and renderer back.
 */
#include "app/TimeAway.h"

#include <chrono>

#include "engine/store/SaveStore.h"
#include "game/flow/AwayStamp.h"

namespace app {

// A slice checks the clock every this many frames: a frame takes well under a millisecond.
constexpr long long kFramesPerLook = 32;

std::int64_t SystemSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

TimeAway::TimeAway(engine::Engine& engine, const TuningSet& tuning, HeldInput& input, engine::Renderer* renderer,
                   Clock clock)
    : engine_(engine), tuning_(tuning), input_(input), renderer_(renderer), clock_(std::move(clock)) {}

void TimeAway::Return(std::optional<double> asked) {
  if (catchUp_) return;
  const std::int64_t now = clock_();
  engine::KeyValueStore& store = engine_.Service<engine::SaveStore>().store();
  // An asked time replaces the measured one but still goes through AwayToPlay.
  const double away = asked ? *asked : static_cast<double>(AwayStamp::SecondsAway(store, now));
  const double seconds = AwayToPlay(away, tuning_);
  if (seconds <= 0.0) return;
  input_.held = true;
  engine_.SetRenderer(nullptr);
  catchUp_ = std::make_unique<CatchUp>(engine_, seconds, now);
}

bool TimeAway::PlaySlice(double budgetMs) {
  if (!catchUp_) return true;
  using SteadyClock = std::chrono::steady_clock;
  const auto end = SteadyClock::now() + std::chrono::duration<double, std::milli>(budgetMs);
  // Play comes first in the condition, so even a budget of 0 plays one batch.
  while (!catchUp_->Play(kFramesPerLook) && SteadyClock::now() < end) {
  }
  if (!catchUp_->done()) return false;
  catchUp_.reset();
  input_.held = false;
  engine_.SetRenderer(renderer_);
  // Forgets the last stamped second, so the next Played writes a stamp even if the clock still
  // shows that second.
  lastStamp_ = -1;
  return true;
}

void TimeAway::Played() {
  const std::int64_t now = clock_();
  if (now == lastStamp_) return;
  lastStamp_ = now;
  AwayStamp::Write(engine_.Service<engine::SaveStore>().store(), now);
}

}  // namespace app
