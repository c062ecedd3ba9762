/*
 * Copies one node's own active flag, inverted, onto another.
 */
#include "scene/SlotStandIn.h"

#include "engine/core/Node.h"

namespace scene {

void SlotStandIn::Follow() {
  // Both are assigned only after AddComponent, so either may be unset.
  if (!occupant || !standIn) return;
  const bool wanted = !occupant->activeSelf();
  if (standIn->activeSelf() != wanted) standIn->SetActive(wanted);
}

}  // namespace scene
