#include "game/core/AbbreviationUtility.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace VornUtils {
namespace {

// Significant decimal digits a double holds faithfully.
constexpr int kDoubleDigits = 15;

std::int64_t PowerOfTen(int exponent) {
  std::int64_t result = 1;
  for (int i = 0; i < exponent; ++i) result *= 10;
  return result;
}

// A positive `value` rounded half away from zero to `decimals` decimals, given as a whole
// number of 10^-decimals units. The rounding works on the value's 15 significant digits, not
// on its binary expansion: 1.005 is stored as 1.00499999..., yet it is the decimal 1.005
// that was meant, and it rounds to 1.01.
std::int64_t RoundedUnits(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*e", kDoubleDigits - 1, value);  // "d.dddddddddddddde+XX"
  std::int64_t digits = text[0] - '0';
  for (int i = 2; i <= kDoubleDigits; ++i) digits = digits * 10 + (text[i] - '0');
  const int exponent = std::atoi(text + kDoubleDigits + 2);
  // value = digits x 10^(exponent - 14); in units that is digits x 10^shift.
  const int shift = exponent - (kDoubleDigits - 1) + decimals;
  if (shift >= 0) return digits * PowerOfTen(shift);
  if (-shift > kDoubleDigits) return 0;
  const std::int64_t divisor = PowerOfTen(-shift);
  const std::int64_t whole = digits / divisor;
  return digits % divisor * 2 >= divisor ? whole + 1 : whole;
}

// The custom format "0.#..." with `decimals` optional decimals, then the suffix.
std::string Format(double value, int decimals, const char* suffix) {
  const std::int64_t units = RoundedUnits(value, decimals);
  const std::int64_t unitsPerOne = PowerOfTen(decimals);
  std::string text = std::to_string(units / unitsPerOne);
  std::int64_t fraction = units % unitsPerOne;
  int digits = decimals;
  while (digits > 0 && fraction % 10 == 0) {
    fraction /= 10;
    --digits;
  }
  if (digits > 0) {
    std::string decimalsText = std::to_string(fraction);
    text += '.';
    text.append(static_cast<std::size_t>(digits) - decimalsText.size(), '0');
    text += decimalsText;
  }
  return text + suffix;
}

}  // namespace

std::string AbbreviationUtility::GetAbreviation(long long value, bool useSmallDigitForK) {
  if (value >= 100'000'000) return Format(static_cast<double>(value) / 1'000'000.0, 1, "M");
  if (value >= 1'000'000) return Format(static_cast<double>(value) / 1'000'000.0, 2, "M");
  if (value >= 100'000) return Format(static_cast<double>(value) / 1'000.0, 1, "k");
  if (value >= 1'000) return Format(static_cast<double>(value) / 1'000.0, useSmallDigitForK ? 1 : 2, "k");
  return std::to_string(value);  // "0", 1 to 999 and the negatives in full
}

}  // namespace VornUtils
