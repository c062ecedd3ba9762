#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {

class Node;

// A camera placement that a CameraBrain can hand to a real camera: the pose of this node,
// carried along with a follow target. The enabled virtual camera with the highest priority is
// live; among equals the one enabled most recently wins.
//
// Following keeps the offset from the target that the camera had when it first followed it
// (taken at the first update after SetFollow), and moves this node to keep it. The rotation
// stays this node's own. Extensions on the same node shape the result: CameraOffset and
// CameraNoise.
class VirtualCamera : public Component {
 public:
  int priority() const { return priority_; }
  void SetPriority(int priority) { priority_ = priority; }

  // The target, or null (none set, or destroyed).
  Node* follow() const { return follow_.get(); }
  void SetFollow(Node* target);
  // The kept offset from the follow target (world space); zero before the first update.
  const Vector3& followOffset() const { return followOffset_; }

  // Moves this node after its follow target; the brain calls it every frame.
  void UpdateFollow();

  // Larger for the more recently enabled virtual camera.
  std::uint64_t activationStamp() const { return activationStamp_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int priority_ = 0;
  Ref<Node> follow_;
  bool hasFollowOffset_ = false;
  Vector3 followOffset_{0.0f};
  std::uint64_t activationStamp_ = 0;
};

}  // namespace engine
