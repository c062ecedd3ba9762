#pragma once
#include <array>
#include <string_view>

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

float Evaluate(Ease ease, float t);

// The curve's name as the enum spells it ("InBack").
const char* EaseName(Ease ease);
// Finds the curve with exactly this name; leaves `out` alone and returns false otherwise.
bool ParseEase(std::string_view name, Ease& out);

}  // namespace engine
