#pragma once
#include "engine/math/Math.h"

namespace engine {

class Collider;
class Node;

// The nearest hit of a ray or sphere cast: the collider, the touched point, the surface
// normal there (for a sphere cast: from the point towards the sphere's centre) and the
// distance travelled along the cast. The collider is a raw pointer: read it during the call
// that made the hit.
struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
  float distance = 0.0f;

  // The collider's node; null when nothing was hit.
  Node* node() const;
};

}  // namespace engine
