/*
 * Hands the first touch to Follow; without one, nothing is raised.
 */
#include "game/input/SwerveInput_Default.h"

void SwerveInput_Default::OnUpdate() {
  if (engine::Input::touchCount() < 1) return;
  Follow(engine::Input::GetTouch(0));
}
