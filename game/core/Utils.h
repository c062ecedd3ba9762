#pragma once
#include <functional>

#include "engine/math/Math.h"
#include "engine/routine/Routine.h"

namespace VornUtils {

// Small shared helpers of the game. Everything is static except the segment test; the
// class holds no state.
class Utils {
 public:
  // A routine that, once started on a component, calls `action` (when given) on the next
  // frame; or after `delayDuration` seconds of game time. It dies with its component.
  static engine::Routine DelayerCor(std::function<void()> action);
  static engine::Routine DelayerCor(float delayDuration, std::function<void()> action);

  // Whether a screen point (pixels, origin top left) is over a user-interface element.
  static bool IsClickedOnUIObject(const engine::Vector2& screenPoint);

  // `value` rounded to `decimalCount` decimals, ties to the even neighbour (2.25 -> 2.2,
  // 2.75 -> 2.8). The rounding is decided on the float's exact value, in double, before
  // narrowing back. Counts outside 0..15 are taken as the nearest of those.
  static float GetRoundedFloatWithDecimalCount(float value, int decimalCount);

  // Where `value` sits between the bounds: 0 at `minValue`, 1 at `maxValue` (the other way
  // round with `hasNegativeBounds`). Not clamped; equal bounds divide by zero.
  static float GetPercentageValue(float value, float minValue, float maxValue, bool hasNegativeBounds);

  // An angle above 180 degrees folded down by one turn; any other angle as it is.
  static float GetArrangedAngle(float angle);

  // Whether the segments cross in the horizontal plane (x and z; y is ignored). `r` and `s`
  // get where the crossing lies along the first and the second segment (0 at the start, 1
  // at the end), or -1 and -1 when the segments are parallel or the first starts on the
  // line of the second.
  bool CheckSegmentIntersection(const engine::Vector3& pointStart, const engine::Vector3& pointEnd,
                                const engine::Vector3& targetStart, const engine::Vector3& targetEnd,
                                float& r, float& s) const;
};

}  // namespace VornUtils
