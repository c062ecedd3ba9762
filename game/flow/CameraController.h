#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "game/core/Operator.h"
#include "game/data/CameraDataSO.h"

namespace engine {
class Camera;
class CameraNoise;
class CameraOffset;
class VirtualCamera;
}

// Shakes the camera when the bus asks for it, through the virtual camera's noise gain, and
// lets the virtual camera follow a target sent on the bus.
class CameraController : public Operator {
 public:
  std::shared_ptr<const CameraDataSO> cameraData;
  engine::Ref<engine::VirtualCamera> cam1Main;
  engine::Ref<engine::CameraOffset> cam1Offsetter;
  engine::Ref<engine::CameraNoise> cam1NoiseChannel;
  engine::Ref<engine::Camera> cam;

  void FetchCameraTarget(const Payload& _parameters);
  void OnCameraShake(const Payload& _parameters);
  void Shake(bool _isBigShake);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void Register(bool _isActive) override;
};
