#pragma once
#include <optional>

#include "engine/input/Input.h"

namespace engine {

// Turns a pointer (one button and a cursor, sampled once a frame) into finger 0: the
// frame the button goes down is Began, frames it stays down are Moved (the cursor moved
// since the last frame) or Stationary, the frame it comes up is Ended. deltaPosition is
// the move since the previous frame's touch. Positions are screen pixels, origin top left.
class PointerFinger {
 public:
  // The finger's touch this frame, or none while the button is up.
  std::optional<Touch> Sample(bool buttonDown, const Vector2& cursor);
  bool down() const { return down_; }

 private:
  bool down_ = false;
  Vector2 last_{0.0f};
};

}  // namespace engine
