/*
 * Keeps the image's entry in the event system in step with its active state and raycast flag, and
 * answers hits through the node's rectangle.
 */
#include "engine/ui/Image.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Image::SetRaycastTarget(bool catches) {
  raycastTarget_ = catches;
  RefreshRegistration();
}

bool Image::CatchesScreenPoint(const Vector2& screenPoint) const {
  const auto* rect = GetComponent<RectTransform>();
  return rect && rect->ContainsScreenPoint(screenPoint);
}

void Image::RefreshRegistration() {
  const bool wanted = isActiveAndEnabled() && raycastTarget_;
  // The event system's Add accepts duplicates, so this check keeps the image listed once.
  if (wanted == registered_) return;
  registered_ = wanted;
  EventSystem& events = ui::EventSystem::Current();
  if (wanted) {
    events.Add(this);
  } else {
    events.Remove(this);
  }
}

}  // namespace engine::ui
