#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class Node;
}

// The anchors of a piece set between two roads of a chain: the next road begins at the
// end anchor, turned as it is. Without an end anchor the piece ends where it begins.
class MiddlePartAnchors : public engine::Component {
 public:
  engine::Ref<engine::Node> endAnchorTransform;

  // World position of the piece's own node.
  engine::Vector3 StartAnchor() const;
  // World position and rotation of the end anchor (the piece's own without one).
  engine::Vector3 EndAnchor() const;
  engine::Quaternion EndAnchorRotation() const;
};
