/*
 * Derives the touch phase by comparing the button and cursor with `down_` and `last_` from the
 * previous sample.
 */
#include "engine/platform/PointerFinger.h"

namespace engine {

std::optional<Touch> PointerFinger::Sample(bool buttonDown, const Vector2& cursor) {
  if (!down_ && !buttonDown) return std::nullopt;
  Touch touch;
  touch.fingerId = 0;
  touch.position = cursor;
  if (!down_) {
    touch.phase = TouchPhase::Began;
  } else {
    touch.deltaPosition = cursor - last_;
    // Release wins over movement; a move in that frame still shows in `deltaPosition`.
    if (!buttonDown) {
      touch.phase = TouchPhase::Ended;
    } else {
      touch.phase = cursor == last_ ? TouchPhase::Stationary : TouchPhase::Moved;
    }
  }
  down_ = buttonDown;
  last_ = cursor;
  return touch;
}

}  // namespace engine
