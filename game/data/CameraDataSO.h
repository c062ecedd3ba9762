#pragma once

// Tuning of the camera shake.
struct CameraDataSO {
  bool useCameraShake = true;
  float shakeValue = 3.0f;
  float bigShakeValue = 3.0f;
  float shakeDuration = 0.15f;
};
