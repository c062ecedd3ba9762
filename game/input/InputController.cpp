/*
 * Decides which touches reach Follow each frame.
 */
#include "game/input/InputController.h"

#include "game/core/Utils.h"

void InputController::OnUpdate() {
  if (engine::Input::touchCount() != 1) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  if (touch.phase == engine::TouchPhase::Began && VornUtils::Utils::IsClickedOnUIObject(touch.position)) {
    // Follow is skipped for this press, so the old delta is cleared here.
    _swipeDelta = 0.0f;
    return;
  }
  Follow(touch);
}
