#pragma once
#include "engine/core/Object.h"
#include "game/kit/move/PathFollower.h"

// Looks for a path under the way ahead: every frame a ray goes straight down, unbounded and
// on every layer, from one unit ahead of the node; when it hits a collider with a
// PathCreator on its node or a parent, that path goes to the PathFollower on this node or
// above it (found at creation), which switches to it when it is a new one.
class PathDetector : public engine::Component {
 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  engine::Ref<PathFollower> _path;
};
