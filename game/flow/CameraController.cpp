/*
 * Steers one virtual camera from two bus events, a target to follow and a shake. Its noise and
 * offset components are looked up on its node at creation, replacing what was set before, and
 * without the noise component a shake does nothing. A shake is a sequence of two tweens on the
 * noise gain, up to a peak and back to zero.
 */
#include "game/flow/CameraController.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/CameraOffset.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tween/Tweens.h"

void CameraController::OnCreate() {
  cam = engine::Camera::main();
  if (!cam1Main) return;
  cam1Offsetter = cam1Main->node().GetComponent<engine::CameraOffset>();
  cam1NoiseChannel = cam1Main->node().GetComponent<engine::CameraNoise>();
}

void CameraController::OnStart() {
  if (cam1Offsetter) cam1Offsetter->SetOffset({0.0f, 0.0f, 0.0f});
}

void CameraController::Register(bool _isActive) {
  EventManager::SendCameraTarget.Set<&CameraController::FetchCameraTarget>(_isActive, this);
  EventManager::OnCameraShake.Set<&CameraController::OnCameraShake>(_isActive, this);
}

void CameraController::FetchCameraTarget(const Payload& _parameters) {
  engine::Node* target = _parameters.Get<engine::Node>(0);
  if (!target) {
    engine::Log::Warning("Couldtn fetch camera target !");
    return;
  }
  // Without a virtual camera a target is dropped silently; it is not kept for later.
  if (!cam1Main) return;
  cam1Main->SetFollow(target);
  cam1Main->SetPriority(1);
}

void CameraController::OnCameraShake(const Payload& _parameters) { Shake(_parameters.GetBool(0)); }

void CameraController::Shake(bool _isBigShake) {
  if (!cameraData || !cameraData->useCameraShake || !cam1NoiseChannel) return;
  // Finds the previous shake by the target set at the end of the sequence below. Without that tag,
  // or without this call, two overlapping shakes would drive the same gain.
  engine::Tweens::Kill(this, false);
  const float peak = _isBigShake ? cameraData->bigShakeValue : cameraData->shakeValue;
  // This is the length of one half: at 0.2 seconds the rise and the fall together take 0.4. The
  // fall ends at 0, whatever the gain was before the shake.
  const float duration = cameraData->shakeDuration;
  engine::CameraNoise& noise = *cam1NoiseChannel;
  auto rise = engine::Tweens::ToMember(noise, &engine::CameraNoise::amplitudeGain, &engine::CameraNoise::SetAmplitudeGain,
                                       peak, duration);
  auto fall = engine::Tweens::ToMember(noise, &engine::CameraNoise::amplitudeGain, &engine::CameraNoise::SetAmplitudeGain,
                                       0.0f, duration);
  engine::Tweens::NewSequence()
      .Append(rise)
      .Append(fall)
      .SetEase(engine::Ease::Linear)
      .SetLink(node())
      .SetTarget(this);
}
