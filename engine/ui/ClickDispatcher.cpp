/*
 * Tracks which button each finger went down on and presses it when that finger comes up over the
 * same one. FrameUpdate reads the frame's touches in order, asks the event system for the topmost
 * target and keeps the pairing in down_ between frames.
 */
#include "engine/ui/ClickDispatcher.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

ClickDispatcher& ClickDispatcher::Current() { return Engine::Current().Service<ClickDispatcher>(); }

void ClickDispatcher::FrameUpdate() {
  for (const Touch& touch : engine_.Service<engine::Input>().touches()) {
    switch (touch.phase) {
      case TouchPhase::Began:
        // Drops a leftover entry for a reused finger id, so that an id has at most one entry and
        // Release finds the current one.
        Release(touch.fingerId);
        if (Button* button = ButtonAt(touch.position)) down_.emplace_back(touch.fingerId, Ref<Button>(button));
        break;
      case TouchPhase::Ended: {
        Button* pressed = Release(touch.fingerId);
        if (pressed && pressed == ButtonAt(touch.position)) pressed->Press();
        break;
      }
      case TouchPhase::Canceled:
        Release(touch.fingerId);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        break;
    }
  }
}

Button* ClickDispatcher::Release(int fingerId) {
  const auto it = std::find_if(down_.begin(), down_.end(), [&](const auto& down) { return down.first == fingerId; });
  if (it == down_.end()) return nullptr;
  // Read before the erase, which destroys the Ref.
  Button* button = it->second.get();
  down_.erase(it);
  return button;
}

Button* ClickDispatcher::ButtonAt(const Vector2& screenPoint) const {
  const RaycastTarget* top = engine_.Service<engine::ui::EventSystem>().TopmostAt(screenPoint);
  const Node* node = top ? top->raycastNode() : nullptr;
  return node ? node->GetComponentInParent<Button>() : nullptr;
}

}  // namespace engine::ui
