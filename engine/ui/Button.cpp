#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/ui/ClickDispatcher.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void ClickEvent::Invoke() const {
  const std::vector<std::function<void()>> snapshot = listeners_;
  for (const auto& listener : snapshot) listener();
}

bool Button::Press() {
  if (!interactable_ || !isActiveAndEnabled()) return false;
  onClick_.Invoke();
  return true;
}

bool Button::HitTest(const Vector2& screenPoint) const {
  const auto* rect = GetComponent<RectTransform>();
  return rect && rect->ContainsScreenPoint(screenPoint);
}

void Button::OnEnable() {
  Engine& engine = Engine::Current();
  engine.Service<ClickDispatcher>();
  if (!registered_) engine.eventSystem().Add(this);
  registered_ = true;
}

void Button::OnDisable() {
  if (registered_) Engine::Current().eventSystem().Remove(this);
  registered_ = false;
}

}  // namespace engine::ui
