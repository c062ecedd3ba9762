#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Engine.h"
#include "game/core/Payload.h"
#include "game/flow/AwayPlay.h"

struct TuningSet;

namespace app {

// Below this, time away is not worth a panel: nothing is played.
inline constexpr double kLeastAwaySeconds = 5.0;

// The time away to play: `seconds` capped by the boiler tuning's awayMostSeconds, and 0
// when that cap is 0 or what is left is under kLeastAwaySeconds.
double AwayToPlay(double seconds, const TuningSet& tuning);

// Time away played by the game's own rules: frames of the engine's fixed step with no
// player, as an untouched game plays them, in as many calls of Play as the caller likes (all
// at once headless and in the window, a slice per animation frame in the browser). The
// caller keeps input and drawing out of those frames (HeldInput, no renderer); the catch-up
// keeps sound and haptics out (AwayPlay::Quiet) and counts the cracks sealed.
//
// Every store write of the catch-up is one batch, written when the last frame has run,
// with the new stamp (AwayStamp) when one is given: a crash or a closed page before then
// leaves the save as it was before the catch-up, stamp included, so the next start plays the
// same time away again. The end reports "away" to analytics and shows the summary on the
// scene's AwayPanel.
class CatchUp {
 public:
  CatchUp(engine::Engine& engine, double seconds, std::optional<std::int64_t> stamp);
  ~CatchUp();
  CatchUp(const CatchUp&) = delete;
  CatchUp& operator=(const CatchUp&) = delete;

  // Plays up to `frames` more frames; true once every frame is played and the catch-up has
  // ended (later calls play nothing).
  bool Play(long long frames);
  bool done() const { return done_; }
  // The share of the frames played, 0 to 1.
  double progress() const;
  const AwayPlay::Summary& summary() const { return summary_; }

 private:
  void OnCrackRemoved(const Payload& payload);
  void Finish();

  engine::Engine& engine_;
  std::optional<std::int64_t> stamp_;
  long long frames_ = 0;
  long long played_ = 0;
  float moneyBefore_ = 0.0f;
  AwayPlay::Summary summary_;
  std::optional<AwayPlay::Quiet> quiet_;
  bool done_ = false;
};

}  // namespace app
