#pragma once
#include <cstdint>

// Tuning of taps, swipes and the two tutorials.
struct InputDataSO {
  std::uint32_t tapOnCracksMask = 0;
  float tapDamageOnCrackHpPercent = 0.25f;
  float rotateSpeed = 10.0f;
  bool rotateClockWise = true;
  float swipeTutorialActivateDelay = 3.0f;
  float swipeTutorialDisableDelay = 10.0f;
  int tapOnCrackTutorialMaxCount = 2;
  float tapOnCrackTutorialDisableDuration = 5.0f;
};
