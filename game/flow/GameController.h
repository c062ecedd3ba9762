#pragma once
#include "game/core/Operator.h"

// Starts the game when it is initialised, and turns every press into the welder speed-up.
class GameController : public Operator {
 public:
  bool canClick = true;

  void OnGameInit();
  void OnInputPressed();

 protected:
  void Register(bool _isActive) override;
};
