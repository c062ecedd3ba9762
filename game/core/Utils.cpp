#include "game/core/Utils.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/EventSystem.h"

namespace VornUtils {

engine::Routine Utils::DelayerCor(std::function<void()> action) { return engine::Routine::NextFrame(std::move(action)); }

engine::Routine Utils::DelayerCor(float delayDuration, std::function<void()> action) {
  return engine::Routine::Seconds(delayDuration, std::move(action));
}

bool Utils::IsClickedOnUIObject(const engine::Vector2& screenPoint) {
  return engine::ui::EventSystem::IsOverUI(screenPoint);
}

namespace {

constexpr int kMaxDecimalCount = 15;

// 10^count, exact in double for every count used here.
double PowerOfTen(int count) {
  double result = 1.0;
  for (int i = 0; i < count; ++i) result *= 10.0;
  return result;
}

bool IsZero(float x) { return engine::math::Approximately(x, 0.0f); }

}  // namespace

float Utils::GetRoundedFloatWithDecimalCount(float value, int decimalCount) {
  // A float has 24 significant bits and 10^12 = 2^12 x 5^12 adds 28, so for up to 12 decimals
  // the scaled value is exact in double and a decimal tie (2.25 at one decimal) is seen as the
  // tie it is; past 12 any error lies far below what the float result can show. nearbyint
  // rounds ties to even under the default rounding mode, which nothing in the program changes.
  const double scale = PowerOfTen(std::clamp(decimalCount, 0, kMaxDecimalCount));
  return static_cast<float>(std::nearbyint(static_cast<double>(value) * scale) / scale);
}

float Utils::GetPercentageValue(float value, float minValue, float maxValue, bool hasNegativeBounds) {
  float t = (maxValue - value) / (maxValue - minValue);
  return hasNegativeBounds ? t : 1.0f - t;
}

float Utils::GetArrangedAngle(float angle) { return angle > 180.0f ? angle - 360.0f : angle; }

bool Utils::CheckSegmentIntersection(const engine::Vector3& pointStart, const engine::Vector3& pointEnd,
                                     const engine::Vector3& targetStart, const engine::Vector3& targetEnd,
                                     float& r, float& s) const {
  const float dPx = pointEnd.x - pointStart.x;
  const float dPz = pointEnd.z - pointStart.z;
  const float dQx = targetEnd.x - targetStart.x;
  const float dQz = targetEnd.z - targetStart.z;
  const float offsetX = pointStart.x - targetStart.x;
  const float offsetZ = pointStart.z - targetStart.z;

  // Zero when the first segment starts on the line of the second.
  const float e = offsetZ * dQx - offsetX * dQz;
  // Zero when the segments are parallel.
  const float h = dPx * dQz - dPz * dQx;
  if (IsZero(e) || IsZero(h)) {
    r = -1.0f;
    s = -1.0f;
    return false;
  }
  r = e / h;
  s = (dPx * offsetZ - dPz * offsetX) / h;
  return r >= 0.0f && r <= 1.0f && s >= 0.0f && s <= 1.0f;
}

}  // namespace VornUtils
