#pragma once
#include <algorithm>

#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "game/input/InputBase.h"

// An input source that reports the finger's horizontal movement in screen pixels per frame,
// blended toward each frame's raw movement at `inputSensitivity` per second. At the default
// of 100 the blend is complete for any frame of 10 ms or longer, so the drag value is the
// raw movement of the frame; it is not scaled by the screen size.
class SwipeDeltaInput : public InputBase {
 public:
  float inputSensitivity = 100.0f;

 protected:
  // One frame of the followed finger: Began presses, Moved and Stationary drag with
  // (_swipeDelta, 0), Ended releases, Canceled does nothing.
  void Follow(const engine::Touch& touch);

  // Finger x in pixels at the previous press or drag frame.
  float _previousHorizontal = 0.0f;
  // Smoothed horizontal movement in pixels per frame.
  float _swipeDelta = 0.0f;
};

inline void SwipeDeltaInput::Follow(const engine::Touch& touch) {
  switch (touch.phase) {
    case engine::TouchPhase::Began:
      _previousHorizontal = touch.position.x;
      if (!OnInputPressed.empty()) OnInputPressed.Raise(touch);
      break;
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Stationary: {
      const float movement = touch.position.x - _previousHorizontal;
      const float t = std::clamp(engine::Time::deltaTime() * inputSensitivity, 0.0f, 1.0f);
      _swipeDelta += (movement - _swipeDelta) * t;
      _previousHorizontal = touch.position.x;
      if (!OnInputDrag.empty()) OnInputDrag.Raise(engine::Vector2(_swipeDelta, 0.0f));
      break;
    }
    case engine::TouchPhase::Ended:
      _swipeDelta = 0.0f;
      if (!OnInputReleased.empty()) OnInputReleased.Raise();
      break;
    case engine::TouchPhase::Canceled:
      break;
  }
}
