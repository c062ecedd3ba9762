#pragma once
#include <array>
#include <string_view>

#include "engine/math/Trig.h"

namespace engine {

// Easing curves of tweens: each maps the elapsed fraction t (0..1) to the eased fraction.
// Every curve starts at 0 and ends at 1; the Back curves overshoot in between.
// Tweens use OutQuad unless told otherwise.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
};

inline constexpr std::array<Ease, 13> kAllEases{
    Ease::Linear,   Ease::InQuad,     Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,
    Ease::OutCubic, Ease::InOutCubic, Ease::InExpo,    Ease::OutExpo,   Ease::InOutExpo,
    Ease::InBack,   Ease::OutBack,    Ease::InOutBack,
};

// Overshoot of the Back curves.
inline constexpr float kBackOvershoot = 1.70158f;

namespace detail {

inline float EaseInOut(float t, float (*in)(float)) {
  // The in-curve over the first half, its mirror image over the second.
  return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}
inline float EaseQuad(float t) { return t * t; }
inline float EaseCubic(float t) { return t * t * t; }
// Exactly 0 at the start, where 2^(10t - 10) would leave 2^-10.
inline float EaseExpo(float t) { return t == 0.0f ? 0.0f : math::Exp2(10.0f * t - 10.0f); }
inline float EaseBack(float t) { return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot); }
// The in-out Back curve overshoots by a larger constant on each side.
inline float EaseBackInOutHalf(float t) {
  constexpr float kOvershoot = kBackOvershoot * 1.525f;
  return t * t * ((kOvershoot + 1.0f) * t - kOvershoot);
}

}  // namespace detail

// Inline: every running tween evaluates its curve every frame.
inline float Evaluate(Ease ease, float t) {
  using namespace detail;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return EaseQuad(t);
    case Ease::OutQuad: return 1.0f - EaseQuad(1.0f - t);
    case Ease::InOutQuad: return EaseInOut(t, EaseQuad);
    case Ease::InCubic: return EaseCubic(t);
    case Ease::OutCubic: return 1.0f - EaseCubic(1.0f - t);
    case Ease::InOutCubic: return EaseInOut(t, EaseCubic);
    case Ease::InExpo: return EaseExpo(t);
    case Ease::OutExpo: return 1.0f - EaseExpo(1.0f - t);
    case Ease::InOutExpo: return EaseInOut(t, EaseExpo);
    case Ease::InBack: return EaseBack(t);
    case Ease::OutBack: return 1.0f - EaseBack(1.0f - t);
    case Ease::InOutBack: return EaseInOut(t, EaseBackInOutHalf);
  }
  return t;
}

// The curve's name as the enum spells it ("InBack").
const char* EaseName(Ease ease);
// Finds the curve with exactly this name; leaves `out` alone and returns false otherwise.
bool ParseEase(std::string_view name, Ease& out);

}  // namespace engine
