#include "engine/ui/Button.h"

#include "engine/ui/ClickDispatcher.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void ClickEvent::RemoveAllListeners() {
  if (calls_ > 0) {
    // Erasing now would destroy the running listener. If one of three drops all and binds another,
    // four are stored and three dropped; the outer call still runs its three.
    dropped_ = listeners_.size();
  } else {
    listeners_.clear();
  }
}

void ClickEvent::Invoke() {
  // Indices stay valid through the call: listeners are only appended, and the dropped ones
  // are erased once no call is left.
  struct Call {
    ClickEvent& event;
    explicit Call(ClickEvent& e) : event(e) { ++event.calls_; }
    ~Call() {
      if (--event.calls_ > 0 || event.dropped_ == 0) return;
      event.listeners_.erase(event.listeners_.begin(),
                             event.listeners_.begin() + static_cast<std::ptrdiff_t>(event.dropped_));
      event.dropped_ = 0;
    }
  };
  // A nested call starts past the dropped listeners, so it skips them.
  const std::size_t first = dropped_;
  const std::size_t end = listeners_.size();
  const Call call(*this);
  for (std::size_t i = first; i < end; ++i) listeners_[i]();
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
  ClickDispatcher::Current();  // made with the first button, so that presses are heard
  if (!registered_) EventSystem::Current().Add(this);
  registered_ = true;
}

void Button::OnDisable() {
  if (registered_) ui::EventSystem::Current().Remove(this);
  registered_ = false;
}

}  // namespace engine::ui
