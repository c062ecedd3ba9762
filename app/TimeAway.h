#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/CatchUp.h"
#include "app/HeldInput.h"
#include "engine/core/Engine.h"

struct TuningSet;
namespace engine {
class Renderer;
}

namespace app {

// Unix seconds of the system's clock.
std::int64_t SystemSeconds();

// The window's and the page's side of time away: the stamp written once a second as the game
// plays, and a catch-up of the time since it at start and whenever the player comes back. The
// loop plays the catch-up in slices (PlaySlice) instead of its frames; the input is held and
// nothing is drawn until it ends.
class TimeAway {
 public:
  using Clock = std::function<std::int64_t()>;

  TimeAway(engine::Engine& engine, const TuningSet& tuning, HeldInput& input, engine::Renderer* renderer,
           Clock clock = &SystemSeconds);

  // The player is back (or the game starts): the time since the stamp is played, or `asked`
  // seconds when given (--away). Nothing when a catch-up already plays.
  void Return(std::optional<double> asked = {});
  bool catchingUp() const { return catchUp_ != nullptr; }
  // Plays frames of the catch-up for about `budgetMs` of wall time (at least one frame);
  // true when it has ended.
  bool PlaySlice(double budgetMs);
  double progress() const { return catchUp_ ? catchUp_->progress() : 1.0; }
  // After every frame the loop plays: the stamp, when the clock has moved on a second.
  void Played();

 private:
  engine::Engine& engine_;
  const TuningSet& tuning_;
  HeldInput& input_;
  engine::Renderer* renderer_;
  Clock clock_;
  std::unique_ptr<CatchUp> catchUp_;
  std::int64_t lastStamp_ = -1;
};

}  // namespace app
