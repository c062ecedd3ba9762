#pragma once
#include "game/input/SwipeDeltaInput.h"

// The game's input source: follows a single finger only (nothing while two or more are
// down), and a finger that comes down on a user-interface element raises no press; its
// later drags and its release are reported like any other.
class InputController : public SwipeDeltaInput {
 protected:
  void OnUpdate() override;
};
