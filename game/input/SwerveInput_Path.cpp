/*
 * Turns the first finger's phases into press, drag and release events. A press stores the starting
 * x, and a drag frame measures the pixels moved since the stored x and steps the steering value
 * toward their share of the screen. The value is not reset by a press, so a new drag continues
 * from where the last touch left it.
 */
#include "game/input/SwerveInput_Path.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace {

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace

void SwerveInput_Path::OnUpdate() {
  if (engine::Input::touchCount() < 1) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  switch (touch.phase) {
    case engine::TouchPhase::Began:
      _previousHorizontal = touch.position.x;
      if (!OnInputPressed.empty()) OnInputPressed.Raise(touch);
      break;
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Stationary: {
      _swipeDelta = touch.position.x - _previousHorizontal;
      // Stored after the subtraction, so the next frame measures its own movement and not the
      // whole swipe.
      _previousHorizontal = touch.position.x;
      const float steering = UpdateHorizontalValue();
      if (!OnInputDrag.empty()) OnInputDrag.Raise(engine::Vector2(steering, 1.0f));
      break;
    }
    case engine::TouchPhase::Ended:
      _swipeDelta = 0.0f;
      // A release takes one step back toward zero, not a jump to it.
      UpdateHorizontalValue();
      if (!OnInputReleased.empty()) OnInputReleased.Raise();
      break;
    case engine::TouchPhase::Canceled:
      break;
  }
}

float SwerveInput_Path::UpdateHorizontalValue() {
  const float sign = _swipeDelta >= 0.0f ? 1.0f : -1.0f;
  const float share = std::fabs(_swipeDelta) / static_cast<float>(engine::Screen::width());
  const float target = sign * std::clamp(share, 0.0f, 1.0f);
  // The frame time caps the step: at 1000 pixels wide, a movement of -100 asks for -0.1, and a
  // 0.02 s frame goes from 0 to -0.02.
  _horizontalValue = MoveTowards(_horizontalValue, target, engine::Time::deltaTime());
  return _horizontalValue;
}
