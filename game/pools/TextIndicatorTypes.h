#pragma once

namespace VornUtils {

// The colour of a floating text indicator.
enum class TextIndicatorTypes : int { Normal = 0, Positive = 1, Negative = 2, Warning = 3, Alert = 4 };

}  // namespace VornUtils
