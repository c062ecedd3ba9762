#pragma once
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/path/PathCreator.h"
#include "game/kit/move/MoveBase.h"

// Carries its node along a path while its mover (the MoveBase on this node or below it,
// found at creation) may move, at the mover's Speed(): each frame the distance becomes that
// of the path point nearest to a point the frame's run ahead of the node, the node closes
// in on the path's point there (stopping at the path's end) and turns toward the path's
// rotation there. The path is set by UpdatePath (a PathDetector finds one under the node).
//
// Until it has a path the follower stays where it is and keeps its rotation; without a
// mover it never moves.
class PathFollower : public engine::Component {
 public:
  // Switches to `path` when it is not the current one, at the distance along it of the
  // point nearest to the node. A null path is ignored.
  void UpdatePath(engine::PathCreator* path);

  engine::PathCreator* currentPath() const { return _currentPath.get(); }
  float distance() const { return _distance; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  engine::Ref<engine::PathCreator> _currentPath;
  engine::Ref<MoveBase> _movement;
  float _distance = 0.0f;
  engine::Quaternion _prevRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
