/*
 * Reaches the node through the collider that was hit.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"

namespace engine {

Node* RaycastHit::node() const { return collider ? &collider->node() : nullptr; }

}  // namespace engine
