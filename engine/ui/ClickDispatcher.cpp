#include "engine/ui/ClickDispatcher.h"

#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

void ClickDispatcher::FrameUpdate() {
  for (const Touch& touch : engine_.input().touches()) {
    switch (touch.phase) {
      case TouchPhase::Began:
        if (Button* button = ButtonAt(touch.position)) {
          down_[touch.fingerId] = Ref<Button>(button);
        } else {
          down_.erase(touch.fingerId);
        }
        break;
      case TouchPhase::Ended: {
        auto it = down_.find(touch.fingerId);
        if (it == down_.end()) break;
        Button* pressed = it->second.get();
        down_.erase(it);
        if (pressed && pressed == ButtonAt(touch.position)) pressed->Press();
        break;
      }
      case TouchPhase::Canceled:
        down_.erase(touch.fingerId);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        break;
    }
  }
}

Button* ClickDispatcher::ButtonAt(const Vector2& screenPoint) const {
  const RaycastTarget* top = engine_.eventSystem().TopmostAt(screenPoint);
  const Node* node = top ? top->raycastNode() : nullptr;
  return node ? node->GetComponentInParent<Button>() : nullptr;
}

}  // namespace engine::ui
