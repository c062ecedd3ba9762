#pragma once
#include "game/input/InputBase.h"

// The path movement's input source: follows the first finger whenever at least one is down
// and drags with (steering value, 1). The steering value runs from -1 to 1 and moves toward
// the frame's movement as a fraction of the screen width, at one unit per second.
class SwerveInput_Path : public InputBase {
 protected:
  void OnUpdate() override;

 private:
  // Moves _horizontalValue toward the steering asked by _swipeDelta and returns it.
  float UpdateHorizontalValue();

  // Finger x in pixels at the previous press or drag frame.
  float _previousHorizontal = 0.0f;
  // Raw pixels moved in the last frame.
  float _swipeDelta = 0.0f;

 public:
  float _horizontalValue = 0.0f;
};
