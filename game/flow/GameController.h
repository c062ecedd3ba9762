#pragma once
#include "game/core/Operator.h"

namespace engine {
struct Touch;
}

// Starts the game when it is initialised, and turns every press into the welder speed-up.
class GameController : public Operator {
 public:
  bool canClick = true;

  void OnGameInit();
  void OnInputPressed(const engine::Touch& touch);

 protected:
  void Register(bool _isActive) override;
};
