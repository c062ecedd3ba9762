#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class VirtualCamera;

// Puts its node (the real camera's) where the live virtual camera says, once per frame in the
// late update, after every other late update. The live virtual camera is the enabled one with
// the highest priority (the most recently enabled among equals). The pose is:
//   position = virtual camera node position (moved after its follow target)
//              + its rotation * (CameraOffset offset + CameraNoise position offset)
//   rotation = virtual camera node rotation * CameraNoise rotation offset
// Extensions count when they are enabled on the virtual camera's node. With no virtual camera
// the node is left where it is. Changes are cuts: there is no blending.
class CameraBrain : public Component {
 public:
  static constexpr int kExecutionOrder = 10000;

  // The virtual camera that drove the last update, or null.
  VirtualCamera* activeVirtualCamera() const { return active_.get(); }
  // The highest-priority enabled virtual camera at this moment.
  static VirtualCamera* FindLiveCamera();

  // Runs one update at once: follow targets, extensions, then this node's pose.
  void UpdateCamera(float deltaTime);

 protected:
  void OnLateUpdate() override;

 private:
  Ref<VirtualCamera> active_;
};

}  // namespace engine
