/*
 * Turns an easing curve into its name and back. ParseEase has no table of its own: it compares
 * against EaseName, so the two directions cannot disagree.
 */
#include "engine/tween/Ease.h"

namespace engine {

const char* EaseName(Ease ease) {
  switch (ease) {
    case Ease::Linear: return "Linear";
    case Ease::InQuad: return "InQuad";
    case Ease::OutQuad: return "OutQuad";
    case Ease::InOutQuad: return "InOutQuad";
    case Ease::InCubic: return "InCubic";
    case Ease::OutCubic: return "OutCubic";
    case Ease::InOutCubic: return "InOutCubic";
    case Ease::InExpo: return "InExpo";
    case Ease::OutExpo: return "OutExpo";
    case Ease::InOutExpo: return "InOutExpo";
    case Ease::InBack: return "InBack";
    case Ease::OutBack: return "OutBack";
    case Ease::InOutBack: return "InOutBack";
  }
  // Only a value outside the enum gets here; Evaluate treats such a value as linear too.
  return "Linear";
}

// Matching is case-sensitive, and only curves listed in kAllEases can be found.
bool ParseEase(std::string_view name, Ease& out) {
  for (Ease ease : kAllEases) {
    if (name == EaseName(ease)) {
      out = ease;
      return true;
    }
  }
  return false;
}

}  // namespace engine
