#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/text/InlineText.h"

namespace engine {

// A float's shortest decimal digits: the fewest significant digits that read back as the
// same float (the closest such string on a tie). The value is 0.d1d2d3... times
// 10^(exponent + 1), that is d1.d2d3... times 10^exponent.
struct FloatDigits {
  bool negative = false;
  std::string digits;  // no leading or trailing zeros; "0" for zero
  int exponent = 0;
};

// The digits of a finite float.
FloatDigits ShortestDigits(float value);

// The shortest text that reads back as the same float, spelled as std::to_chars spells it
// in its plain form: plain digits ("0.25", "16777216") or the exponent form ("1e+06",
// "1.5e-05"), whichever is shorter, plain on a tie; "nan", "inf", "-inf". The same on
// every toolchain, including those whose library has no floating-point to_chars.
std::string ShortestText(float value);

// Room for the longest of those texts ("-1.17549435e-38").
inline constexpr std::size_t kFloatTextRoom = 24;
using FloatText = InlineText<kFloatTextRoom>;
// The same text kept in place, for lines made during play: no heap.
FloatText ShortestTextInPlace(float value);

// Reads a whole decimal number: an optional '-', digits with an optional point (at least
// one digit), an optional exponent. No spaces, '+' signs, hexadecimal, "inf" or "nan".
// False, with `out` untouched, when the text is anything else or lies beyond a double's
// range (too large, or so small that it reads as zero).
bool ParseDecimal(std::string_view text, double& out);

}  // namespace engine
