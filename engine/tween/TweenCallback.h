#pragma once
#include "engine/tween/detail/InplaceFunction.h"

namespace engine {

// What tweens call back: start, update, completion, sequence callbacks and delayed calls.
// The capture is kept inside the pooled tween, so it may hold `this` and a few values (48
// bytes, a std::function fits) but not, say, a string; a bigger capture does not compile.
using TweenCallback = InplaceFunction<void(), 48>;

}  // namespace engine
