#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/EngineService.h"

namespace engine {

class Camera;
class VirtualCamera;

// The engine's enabled cameras and virtual cameras, each list in the order they were enabled.
// Cameras and virtual cameras add themselves when enabled and leave when disabled.
class CameraRegistry : public EngineService {
 public:
  explicit CameraRegistry(Engine&) {}
  static CameraRegistry& Current();

  void Add(Camera* camera);
  void Remove(Camera* camera);
  const std::vector<Camera*>& cameras() const { return cameras_; }

  // Returns the activation stamp: larger for the more recently enabled virtual camera.
  std::uint64_t Add(VirtualCamera* camera);
  void Remove(VirtualCamera* camera);
  const std::vector<VirtualCamera*>& virtualCameras() const { return virtualCameras_; }

 private:
  std::vector<Camera*> cameras_;
  std::vector<VirtualCamera*> virtualCameras_;
  std::uint64_t nextStamp_ = 1;
};

}  // namespace engine
