#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/simulate/EventLog.h"
#include "app/simulate/GameTable.h"
#include "app/simulate/PlayerRules.h"
#include "game/data/TuningLoader.h"

namespace app {

// One game of a simulation: the tuning it plays with, the player, the seed, how long, and
// the step and screen of the headless driver.
struct GameSetup {
  std::shared_ptr<const TuningSet> tuning;
  PlayerRules player;
  std::uint32_t seed = 1;
  double seconds = 60.0;
  double dt = 1.0 / 60.0;
  int screenWidth = 540;
  int screenHeight = 960;
};

// What the game left besides its table: its events in seconds, the warnings and errors of
// its log, and whether game time stopped passing before the end.
struct GameNotes {
  EventLog events;
  std::vector<std::string> logLines;
  bool timeStopped = false;
};

// Plays the game in this process, on the boiler scene with an empty store in memory, as
// --autoplay plays (the greedy player gives the same game as --autoplay with the same
// seed), and returns its row of every whole game minute.
GameTable PlayGame(const GameSetup& setup, GameNotes& notes);

}  // namespace app
