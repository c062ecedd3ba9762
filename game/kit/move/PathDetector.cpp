/*
 * Probes for a path each frame and reports every find, repeats included, which costs little
 * because PathFollower::UpdatePath returns early for the path it already has.
 */
#include "game/kit/move/PathDetector.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/Physics.h"

void PathDetector::OnCreate() {
  _path = GetComponentInParent<PathFollower>();
  if (_path) return;
  std::string text = "PathDetector on ";
  text += node().name();
  text += " has no PathFollower on its node or above";
  engine::Log::Warning(text);
}

void PathDetector::OnUpdate() {
  PathFollower* follower = _path.get();
  if (!follower) return;
  const engine::Node& self = node();
  engine::RaycastHit hit;
  // A miss leaves the follower on its present path, so gaps in the colliders do no harm.
  if (!engine::Physics::Raycast(self.position() + self.forward(), -engine::math::kUp, hit)) return;
  engine::Node* hitNode = hit.node();
  if (!hitNode) return;
  if (engine::PathCreator* path = hitNode->GetComponentInParent<engine::PathCreator>()) follower->UpdatePath(path);
}
