/*
 * Moves a node along with its follow target and registers it while enabled.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/core/Node.h"
#include "engine/render/CameraRegistry.h"

namespace engine {

void VirtualCamera::SetFollow(Node* target) {
  // Setting the same target again keeps the measured offset.
  if (target == follow_.get()) return;
  follow_ = target;
  hasFollowOffset_ = false;
  followOffset_ = Vector3(0.0f);
}

void VirtualCamera::UpdateFollow() {
  Node* target = follow_.get();
  if (!target) return;
  // The first update only measures: camera at 5, target at 2 gives 3, kept from then on.
  if (!hasFollowOffset_) {
    followOffset_ = node().position() - target->position();
    hasFollowOffset_ = true;
    return;
  }
  node().SetPosition(target->position() + followOffset_);
}

void VirtualCamera::OnEnable() { activationStamp_ = CameraRegistry::Current().Add(this); }
void VirtualCamera::OnDisable() { CameraRegistry::Current().Remove(this); }

}  // namespace engine
