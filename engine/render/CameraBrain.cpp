/*
 * Drives the node's pose from one virtual camera per update. Follow targets are applied first,
 * then the live camera is chosen, and its pose is combined with the enabled offset and noise on
 * its node.
 */
#include "engine/render/CameraBrain.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/CameraOffset.h"
#include "engine/render/CameraRegistry.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

namespace {
template <class T>
T* EnabledOn(const Node& node) {
  // A disabled extension gives null just as a missing one does, so callers need a single test.
  T* extension = node.GetComponent<T>();
  return extension && extension->isActiveAndEnabled() ? extension : nullptr;
}
}  // namespace

VirtualCamera* CameraBrain::FindLiveCamera() {
  VirtualCamera* live = nullptr;
  for (VirtualCamera* camera : CameraRegistry::Current().virtualCameras()) {
    if (!live || camera->priority() > live->priority() ||
        (camera->priority() == live->priority() && camera->activationStamp() > live->activationStamp())) {
      live = camera;
    }
  }
  return live;
}

void CameraBrain::OnLateUpdate() { UpdateCamera(Time::deltaTime()); }

void CameraBrain::UpdateCamera(float deltaTime) {
  // Each enabled virtual camera follows, not just the live one, and this must come before the
  // source pose is read below.
  for (VirtualCamera* camera : CameraRegistry::Current().virtualCameras()) camera->UpdateFollow();
  VirtualCamera* live = FindLiveCamera();
  active_ = live;
  if (!live) return;

  const Node& source = live->node();
  const Quaternion rotation = source.rotation();
  Vector3 local(0.0f);
  Quaternion turn(1.0f, 0.0f, 0.0f, 0.0f);
  if (CameraOffset* offset = EnabledOn<CameraOffset>(source)) local += offset->offset();
  if (CameraNoise* noise = EnabledOn<CameraNoise>(source)) {
    // Advanced before either offset is read, so that both come from the same phase.
    noise->Advance(deltaTime);
    local += noise->positionOffset();
    turn = noise->rotationOffset();
  }
  node().SetPosition(source.position() + rotation * local);
  node().SetRotation(rotation * turn);
}

}  // namespace engine
