#pragma once
#include "game/input/SwipeDeltaInput.h"

// The movement kit's input source: follows the first finger whenever at least one is down,
// and has no user-interface test.
class SwerveInput_Default : public SwipeDeltaInput {
 protected:
  void OnUpdate() override;
};
