#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine::ui {

void EventSystem::Remove(const RaycastTarget* target) {
  auto it = std::find(targets_.rbegin(), targets_.rend(), target);
  if (it != targets_.rend()) targets_.erase(std::next(it).base());
}

bool EventSystem::IsOverAny(const Vector2& screenPoint) const {
  return std::any_of(targets_.begin(), targets_.end(),
                     [&](const RaycastTarget* t) { return t->CatchesScreenPoint(screenPoint); });
}

bool EventSystem::IsPointerOverUI() {
  Engine& e = Engine::Current();
  return e.eventSystem().IsOverAny(e.input().pointer());
}

}  // namespace engine::ui
