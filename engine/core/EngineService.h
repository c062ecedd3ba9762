#pragma once
#include <cstddef>

namespace engine {

class Engine;

// A service that lives as long as its engine (the tween manager, the physics world, the
// store, the input, ...). Made on first use through Engine::Service<S>(), from a constructor
// taking the engine; destroyed with the engine after every scene, newest first.
class EngineService {
 public:
  virtual ~EngineService() = default;
  // The process ends without the engine's teardown (Engine::LeaveForExit): let go of what
  // holds a file, so that it closes.
  virtual void LeaveForExit() {}
};

// Where in the frame a FrameService is updated: before the first-frame steps (the input
// sources), or after OnUpdate and before OnLateUpdate (routines, tweens, dynamics).
enum class FrameStep { Poll, AfterUpdate };

// A service updated once per frame. A service class may declare `static constexpr FrameStep
// kFrameStep` (default AfterUpdate) and `static constexpr int kFrameOrder` (default 0): within
// a step, lower runs first, ties in the order added.
class FrameService {
 public:
  virtual ~FrameService() = default;
  virtual void FrameUpdate() = 0;
};

namespace detail {
// A number for each service type, the same in every engine: its slot in an engine's table.
std::size_t NextServiceIndex();
template <class S>
std::size_t ServiceIndex() {
  static const std::size_t index = NextServiceIndex();
  return index;
}

template <class S>
constexpr FrameStep FrameStepOf() {
  if constexpr (requires { S::kFrameStep; }) {
    return S::kFrameStep;
  } else {
    return FrameStep::AfterUpdate;
  }
}
template <class S>
constexpr int FrameOrderOf() {
  if constexpr (requires { S::kFrameOrder; }) {
    return S::kFrameOrder;
  } else {
    return 0;
  }
}
}  // namespace detail

}  // namespace engine
