#pragma once
#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "game/core/Channel.h"

// Base of the input sources: holds the three input events they raise. A press carries the
// touch that came down, so that its hearers read where it landed from the event itself.
class InputBase : public engine::Component {
 public:
  static inline Channel<const engine::Touch&> OnInputPressed{"InputBase.OnInputPressed"};
  static inline Channel<> OnInputReleased{"InputBase.OnInputReleased"};
  static inline Channel<engine::Vector2> OnInputDrag{"InputBase.OnInputDrag"};
};
