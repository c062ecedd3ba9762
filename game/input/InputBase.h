#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "game/core/Channel.h"

// Base of the input sources: holds the three input events they raise.
class InputBase : public engine::Component {
 public:
  static inline Channel<> OnInputPressed{"InputBase.OnInputPressed"};
  static inline Channel<> OnInputReleased{"InputBase.OnInputReleased"};
  static inline Channel<engine::Vector2> OnInputDrag{"InputBase.OnInputDrag"};
};
