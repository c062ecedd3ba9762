#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <optional>

#include "app/Autoplay.h"
#include "app/simulate/PolicyName.h"
#include "engine/math/Math.h"
#include "game/data/UpgradeTypes.h"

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

// A player of the simulation. It reads the game through the built-in player it is given
// (which also keeps the figures of the game's table), so that every policy sees the screen
// the same way.
class Policy {
 public:
  virtual ~Policy() = default;
  virtual Move Next(Autoplayer& player) = 0;
};

// greedy: the built-in player exactly (--autoplay). careful: buys welders before routes,
// merges as soon as it can and saves for one purchase at a time. idle: greedy that never
// taps, the floor of a player. tapper: greedy that taps the toughest crack every turn, the
// ceiling.
std::unique_ptr<Policy> MakePolicy(PolicyName name);

}  // namespace app
