#pragma once
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"

// Puts its node on its target's world position after every per-frame update of the frame,
// so it shows where the target ended the frame. Without a target (none set, or destroyed)
// the node stays where it is.
class TargetFollower : public engine::Component {
 public:
  engine::Ref<engine::Node> targetTransform;

 protected:
  void OnLateUpdate() override;
};
