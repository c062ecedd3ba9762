/*
 * Keeps the pressed flag and the steering direction up to date from the shared input events, for
 * the subclasses to read in their own updates.
 */
#include "game/kit/move/MoveBase.h"

#include "engine/core/Log.h"
#include "game/input/InputBase.h"

void MoveBase::Move() { engine::Log::Info("Base Movement"); }

void MoveBase::Rotate() { engine::Log::Info("Base Rotation"); }

void MoveBase::OnEnable() { Listen(true); }

void MoveBase::OnDisable() { Listen(false); }

// The three handlers are bound to this object and go on and off together, so a disabled mover
// hears neither presses nor drags.
void MoveBase::Listen(bool on) {
  InputBase::OnInputPressed.Set<&MoveBase::OnPressed>(on, this);
  InputBase::OnInputReleased.Set<&MoveBase::OnReleased>(on, this);
  InputBase::OnInputDrag.Set<&MoveBase::OnDrag>(on, this);
}

float MoveBase::GetVerticalSign() const {
  if (!IsUsingMultiDirection()) return 1.0f;
  // A purely sideways drag (y of 0) counts as forward; with a rotationLimit of 120, a y of -0.2
  // gives -1.
  return direction.y >= 0.0f ? 1.0f : -1.0f;
}

void MoveBase::OnPressed(const engine::Touch&) { ShouldPress(true); }

void MoveBase::OnReleased() {
  ShouldPress(false);
  // A mover that steers in all directions keeps heading where it was last steered.
  if (!IsUsingMultiDirection()) UpdateDirection(engine::Vector2(0.0f, 0.0f));
}

void MoveBase::OnDrag(engine::Vector2 value) { UpdateDirection(value); }
