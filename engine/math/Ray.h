#pragma once
#include "engine/math/Math.h"

namespace engine {

// A half line from an origin along a direction. Rays made by the engine (camera screen rays)
// carry a unit direction; GetPoint then measures in world units.
struct Ray {
  Vector3 origin{0.0f};
  Vector3 direction{0.0f, 0.0f, 1.0f};

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
