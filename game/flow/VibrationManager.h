#pragma once
#include "engine/core/Component.h"
#include "game/flow/HapticImpact.h"

// Receives haptic requests. No haptic device is driven: each vibration is counted by the
// engine's haptics sink and, when asked to debug, written to the log. While the player has
// vibration off (FeedbackSettings) nothing is counted or logged.
class VibrationManager : public engine::Component {
 public:
  static void SingleImpact(HapticImpact intensity, bool shouldDebug);
  // `amount` vibrations, the i-th after i x `delay` seconds of real time.
  static void MultipleImpact(HapticImpact intensity, int amount, float delay, bool shouldDebug);

 private:
  static void DebugVibration(HapticImpact intensity, bool shouldDebug);
};
