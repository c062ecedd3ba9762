#include "engine/text/FloatText.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

namespace engine {
namespace {

// The start of a spelling: its sign, with room for the rest. (Started from a literal
// instead, the appends below trip a false -Wrestrict in GCC 12 at -O3.)
std::string Sign(const FloatDigits& d) {
  std::string text;
  text.reserve(32);
  if (d.negative) text.push_back('-');
  return text;
}

// The plain spelling of the digits: "12.5", "0.0012", "1200".
std::string PlainText(const FloatDigits& d, float value) {
  std::string text = Sign(d);
  const int count = static_cast<int>(d.digits.size());
  if (d.exponent < 0) {
    text.append("0.").append(static_cast<std::size_t>(-d.exponent - 1), '0').append(d.digits);
  } else if (d.exponent < count - 1) {
    const auto point = static_cast<std::size_t>(d.exponent + 1);
    text.append(d.digits, 0, point).append(".").append(d.digits, point);
  } else {
    // An integer: among the spellings of this length the closest to the value is its exact
    // one, which may differ from the shortest digits padded with zeros (123456792, not
    // 123456790). Only called below 1e17, where the integer fits and the exponent form wins
    // anyway above.
    text.append(std::to_string(static_cast<std::uint64_t>(std::fabs(value))));
  }
  return text;
}

// The exponent spelling: "1.5e-05", "3.4e+38".
std::string ExponentText(const FloatDigits& d) {
  std::string text = Sign(d);
  text.append(d.digits, 0, 1);
  if (d.digits.size() > 1) text.append(".").append(d.digits, 1);
  const int power = std::abs(d.exponent);
  text.append(1, 'e').append(1, d.exponent < 0 ? '-' : '+').append(power < 10 ? "0" : "");
  return text.append(std::to_string(power));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

FloatDigits ShortestDigits(float value) {
  // Dragonbox, the algorithm behind fmt's own float output, alone: the shortest digits as
  // an integer and the power of ten that scales them, without fmt's formatting machinery.
  const auto shortest = fmt::detail::dragonbox::to_decimal(std::fabs(value));
  FloatDigits d;
  d.negative = std::signbit(value);
  if (shortest.significand == 0) {
    d.digits.assign(1, '0');  // not = "0": GCC 12 at -O3 warns falsely of an overlap
    return d;
  }
  d.digits = std::to_string(shortest.significand);
  d.exponent = shortest.exponent + static_cast<int>(d.digits.size()) - 1;
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  return d;
}

std::string ShortestText(float value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value > 0.0f ? "inf" : "-inf";
  const FloatDigits d = ShortestDigits(value);
  if (d.digits == "0") return d.negative ? "-0" : "0";
  std::string exponentForm = ExponentText(d);
  // Plain integers of 17 digits or more are always longer than the exponent form.
  if (d.exponent >= 17) return exponentForm;
  std::string plain = PlainText(d, value);
  return plain.size() <= exponentForm.size() ? plain : exponentForm;
}

bool ParseDecimal(std::string_view text, double& out) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == start) return false;
  }
  if (i != text.size()) return false;

  // strtod reads the C locale's point, which is the program's: nothing sets another.
  const std::string copy(text);
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return false;
  // Too large, or so small that it reads as zero; a tiny number that keeps some digits as
  // a subnormal double is taken.
  if (errno == ERANGE && (std::isinf(value) || value == 0.0)) return false;
  out = value;
  return true;
}

}  // namespace engine
