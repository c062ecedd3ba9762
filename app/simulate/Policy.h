#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <optional>

#include "app/Kept.h"
#include "app/simulate/PlayerRules.h"
#include "engine/math/Math.h"
#include "game/data/UpgradeTypes.h"

class BoilerSystemController;

namespace app {

// What a player does in one turn of play: the upgrade buttons it presses, in order, and
// maybe a tap. A turn with a tap takes two frames (the finger goes down, then up), any
// other turn one frame, as with the built-in player.
struct Move {
  std::array<UpgradeTypes, 2> presses{};
  std::size_t pressCount = 0;
  std::optional<engine::Vector2> tap;

  void Press(UpgradeTypes type) {
    if (pressCount < presses.size()) presses[pressCount++] = type;
  }
};

// A player of the simulation: it reads the screen as a person would (the buttons shown and
// lit, the cracks on screen) and follows its rules. With the rules of the greedy player it
// plays exactly as the built-in player of --autoplay.
class Policy {
 public:
  explicit Policy(PlayerRules rules) : rules_(std::move(rules)) {}

  // The move of this turn (a player with sessions is not asked while away: its game plays
  // the break as time away).
  Move Next();

 private:
  void Buy(Move& move) const;

  PlayerRules rules_;
  Kept<BoilerSystemController> boiler_;
  long long turn_ = 0;
};

}  // namespace app
