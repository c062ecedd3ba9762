/*
 * Copies the position only; the node's rotation is left alone.
 */
#include "game/kit/helpers/TargetFollower.h"

void TargetFollower::OnLateUpdate() {
  if (const engine::Node* target = targetTransform.get()) node().SetPosition(target->position());
}
