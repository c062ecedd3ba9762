#pragma once
#include <utility>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/ui/Button.h"

namespace engine::ui {

// Turns touches into button presses, once per frame with the engine's frame services: a
// finger that goes down over a button (the topmost raycast target there, or the nearest
// button above that target in the hierarchy) and comes up still over the same button
// presses it. Made by the first button that is enabled.
class ClickDispatcher : public EngineService, public FrameService {
 public:
  explicit ClickDispatcher(Engine& engine) : engine_(engine) {}
  // The current engine's.
  static ClickDispatcher& Current();
  void FrameUpdate() override;

 private:
  Button* ButtonAt(const Vector2& screenPoint) const;
  // Forgets the finger; returns the button it went down on, if still alive.
  Button* Release(int fingerId);

  Engine& engine_;
  // The button each finger went down on. A list, for a frame's few fingers, that keeps its
  // storage when they come up.
  std::vector<std::pair<int, Ref<Button>>> down_;
};

}  // namespace engine::ui
