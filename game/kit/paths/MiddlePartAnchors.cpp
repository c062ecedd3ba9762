/*
 * Reads the anchors from the nodes on each call and stores nothing, so a chain must place the
 * piece before asking for its end.
 */
#include "game/kit/paths/MiddlePartAnchors.h"

#include "engine/core/Node.h"

engine::Vector3 MiddlePartAnchors::StartAnchor() const { return node().position(); }

engine::Vector3 MiddlePartAnchors::EndAnchor() const {
  const engine::Node* anchor = endAnchorTransform.get();
  return anchor ? anchor->position() : node().position();
}

engine::Quaternion MiddlePartAnchors::EndAnchorRotation() const {
  const engine::Node* anchor = endAnchorTransform.get();
  return anchor ? anchor->rotation() : node().rotation();
}
