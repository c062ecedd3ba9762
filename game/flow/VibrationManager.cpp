#include "game/flow/VibrationManager.h"

#include <string>

#include "engine/core/Haptics.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/flow/FeedbackSettings.h"

const char* HapticImpactName(HapticImpact impact) {
  switch (impact) {
    case HapticImpact::Light: return "Light";
    case HapticImpact::Medium: return "Medium";
    case HapticImpact::Heavy: return "Heavy";
  }
  return "Light";
}

void VibrationManager::SingleImpact(HapticImpact intensity, bool shouldDebug) { DebugVibration(intensity, shouldDebug); }

void VibrationManager::MultipleImpact(HapticImpact intensity, int amount, float delay, bool shouldDebug) {
  for (int i = 0; i < amount; ++i) {
    engine::Tweens::DelayedCall(static_cast<float>(i) * delay, [intensity, shouldDebug] {
      DebugVibration(intensity, shouldDebug);
    }, true);
  }
}

// With vibration switched off nothing is requested, and nothing logged; a vibration of a
// series still due when the player switches it off is dropped too.
void VibrationManager::DebugVibration(HapticImpact intensity, bool shouldDebug) {
  if (!FeedbackSettings::VibrationIsOn()) return;
  engine::Haptics::Current().Request(static_cast<int>(intensity));
  if (shouldDebug) engine::Log::Info(std::string("Detected ") + HapticImpactName(intensity) + " Vibration.");
}
