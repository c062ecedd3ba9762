#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/CameraOffset.h"
#include "engine/render/VirtualCamera.h"
#include "game/flow/CameraController.h"
#include "scene/BoilerGeometry.h"
#include "scene/CameraFraming.h"
#include "scene/SceneParts.h"

namespace scene {

namespace {
constexpr float kFieldOfView = 60.0f;
}

// The main camera, the virtual camera that drives it (with its offset, a still noise channel
// until a shake, and the framing of the routes in play), and the controller that shakes it.
void BuildCameraRig(engine::Scene& scene, const SceneAssets& assets) {
  engine::Node& main = scene.CreateRoot("Main Camera");
  main.SetTag("MainCamera");
  main.SetLocalPosition(geometry::kCameraPosition);
  main.SetLocalEulerAngles(geometry::kCameraEuler);
  main.AddComponent<engine::Camera>().SetFieldOfView(kFieldOfView);
  main.AddComponent<engine::CameraBrain>();

  engine::Node& virtualNode = scene.CreateRoot("CM vcam1");
  virtualNode.SetLocalPosition(geometry::kCameraPosition);
  virtualNode.SetLocalEulerAngles(geometry::kCameraEuler);
  auto& virtualCamera = virtualNode.AddComponent<engine::VirtualCamera>();
  virtualNode.AddComponent<engine::CameraOffset>();
  virtualNode.AddComponent<engine::CameraNoise>().SetAmplitudeGain(0.0f);
  // It stands back and up as far as the routes in play need.
  virtualNode.AddComponent<CameraFraming>().fieldOfView = kFieldOfView;

  auto& controller = scene.CreateRoot("CameraController").AddComponent<CameraController>();
  controller.cameraData = std::shared_ptr<const CameraDataSO>(assets.tuning, &assets.tuning->camera);
  controller.cam1Main = &virtualCamera;
}

}  // namespace scene
