#pragma once
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/math/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* TouchPhaseName(TouchPhase phase);
bool ParseTouchPhase(const char* name, TouchPhase& out);

// One finger on the screen this frame. Positions are screen pixels, origin top left,
// y downwards; deltaPosition is the move since the previous frame.
struct Touch {
  int fingerId = 0;
  Vector2 position{0.0f};
  Vector2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

class Input;

// A source of touches (the window's pointer, a script). Polled first in every frame.
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void Poll(Input& input) = 0;
};

// The touches of the current frame: an engine service that polls its sources first in every
// frame, in the order added. Where a touch lands is read from the touch itself (a press
// carries it), so there is no separate pointer to keep in step with the first finger.
class Input : public EngineService, public FrameService {
 public:
  static constexpr FrameStep kFrameStep = FrameStep::Poll;

  Input() = default;
  explicit Input(Engine&) {}
  static int touchCount();
  static Touch GetTouch(int index);
  static Input& Current();

  void AddSource(InputSource* source) { sources_.push_back(source); }
  void FrameUpdate() override;

  void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
  const std::vector<Touch>& touches() const { return touches_; }

 private:
  std::vector<InputSource*> sources_;
  std::vector<Touch> touches_;
};

// Touches handed over frame by frame by a script or a test: the touches queued for the
// next frame are reported in that frame and then cleared.
class ScriptedInputSource : public InputSource {
 public:
  void QueueTouches(std::vector<Touch> touches) { next_ = std::move(touches); }
  void Poll(Input& input) override;

 private:
  std::vector<Touch> next_;
};

}  // namespace engine
