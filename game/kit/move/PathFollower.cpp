/*
 * Works out the distance along the path anew on each moving frame from the node's own place and
 * heading instead of adding it up, so the follower carries on from the nearest path point after an
 * outside move.
 */
#include "game/kit/move/PathFollower.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/path/VertexPath.h"
#include "game/kit/move/Turns.h"

void PathFollower::OnCreate() {
  const auto movers = GetComponentsInChildren<MoveBase>();
  if (!movers.empty()) {
    _movement = movers.front();
    return;
  }
  std::string text = "PathFollower on ";
  text += node().name();
  text += " has no MoveBase on its node or below: it does not move";
  engine::Log::Warning(text);
}

void PathFollower::UpdatePath(engine::PathCreator* path) {
  if (!path || _currentPath.get() == path) return;
  _currentPath = path;
  _distance = path->path().GetClosestDistanceAlongPath(node().position());
}

void PathFollower::OnUpdate() {
  MoveBase* movement = _movement.get();
  engine::PathCreator* creator = _currentPath.get();
  if (!movement || !creator || !movement->CanMove()) return;
  const engine::VertexPath& path = creator->path();
  engine::Node& self = node();
  const float dt = engine::Time::deltaTime();
  const float run = dt * movement->Speed();

  _distance = path.GetClosestDistanceAlongPath(self.position() + self.forward() * run);

  const engine::Vector3 onPath = path.GetPointAtDistance(_distance, engine::EndOfPathInstruction::Stop);
  // The share of the gap closed this frame: a run of 0.05 closes half, and any run from 0.1 up
  // puts the node right on the path.
  const float closing = std::clamp(run * 10.0f, 0.0f, 1.0f);
  const engine::Vector3 position = self.position();
  self.SetPosition(position + (onPath - position) * closing);

  const engine::Quaternion pathRotation = path.GetRotationAtDistance(_distance, engine::EndOfPathInstruction::Stop);
  // Blends from the rotation last set here, so a turn made elsewhere in between is overwritten. At
  // 10 per second, a 0.02 s frame covers 0.2 of the angle.
  self.SetRotation(kit::turns::Slerp(_prevRotation, pathRotation, dt * movement->RotationSpeed()));
  _prevRotation = self.rotation();
}
