/*
 * Turns elapsed fractions into eased ones and maps curves to and from their names. The in-curves
 * are plain functions of t, and the out and in-out variants are built from them by mirroring, so a
 * change to an in-curve reshapes its whole family. Nothing here clamps t, and no state is kept.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Trig.h"

namespace engine {
namespace {

// With Quad, t = 0.75 gives 1 - 0.5 * 0.5 * 0.5 = 0.875. The halves meet at 0.5 because each
// in-curve reaches 1 at its end.
float InOut(float t, float (*in)(float)) {
  // The in-curve over the first half, its mirror image over the second.
  return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float Quad(float t) { return t * t; }
float Cubic(float t) { return t * t * t; }
// Exactly 0 at the start, where 2^(10t - 10) would leave 2^-10.
float Expo(float t) { return t == 0.0f ? 0.0f : math::Exp2(10.0f * t - 10.0f); }
// Negative until t reaches about 0.63, which is the pull back before the move: at t = 0.5 it is
// about -0.088.
float Back(float t) { return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot); }
// The in-out Back curve overshoots by a larger constant on each side.
float BackInOutHalf(float t) {
  constexpr float kOvershoot = kBackOvershoot * 1.525f;
  return t * t * ((kOvershoot + 1.0f) * t - kOvershoot);
}

}  // namespace

float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return Quad(t);
    // The in-curve turned end for end: t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375, so the fast part
    // comes first.
    case Ease::OutQuad: return 1.0f - Quad(1.0f - t);
    case Ease::InOutQuad: return InOut(t, Quad);
    case Ease::InCubic: return Cubic(t);
    case Ease::OutCubic: return 1.0f - Cubic(1.0f - t);
    case Ease::InOutCubic: return InOut(t, Cubic);
    case Ease::InExpo: return Expo(t);
    case Ease::OutExpo: return 1.0f - Expo(1.0f - t);
    case Ease::InOutExpo: return InOut(t, Expo);
    case Ease::InBack: return Back(t);
    case Ease::OutBack: return 1.0f - Back(1.0f - t);
    case Ease::InOutBack: return InOut(t, BackInOutHalf);
  }
  // Reached only by a value outside the enumerators, which then eases linearly.
  return t;
}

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
  return "Linear";
}

// Case-sensitive. A new curve needs an entry in kAllEases and a case in EaseName to be found here.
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
