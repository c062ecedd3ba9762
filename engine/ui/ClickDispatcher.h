#pragma once
#include <map>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"

namespace engine::ui {

// Turns touches into button presses, once per frame with the engine's frame services: a
// finger that goes down over a button (the topmost raycast target there, or the nearest
// button above that target in the hierarchy) and comes up still over the same button
// presses it. Made by the first button that is enabled.
class ClickDispatcher : public EngineService, public Engine::FrameService {
 public:
  explicit ClickDispatcher(Engine& engine) : engine_(engine) {}
  void FrameUpdate() override;

 private:
  Button* ButtonAt(const Vector2& screenPoint) const;

  Engine& engine_;
  std::map<int, Ref<Button>> down_;  // by finger id
};

}  // namespace engine::ui
