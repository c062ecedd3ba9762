#include "engine/text/FloatText.h"

#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

namespace engine {
namespace {

// The start of a spelling: its sign, with room for the rest. (Started from a literal
// instead, the appends below trip a false -Wrestrict in GCC 12 at -O3.)
void AppendSign(const FloatDigits& d, FloatText& text) {
  if (d.negative) text.Append("-");
}

void AppendZeros(std::size_t count, FloatText& text) {
  for (std::size_t i = 0; i < count; ++i) text.Append("0");
}

void AppendNumber(std::uint64_t number, FloatText& text) {
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, number);
  text.Append(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
}

FloatText PlainText(const FloatDigits& d, float value) {
  FloatText text;
  AppendSign(d, text);
  const std::string_view digits = d.digits;
  const int count = static_cast<int>(digits.size());
  if (d.exponent < 0) {
    text.Append("0.");
    AppendZeros(static_cast<std::size_t>(-d.exponent - 1), text);
    text.Append(digits);
  } else if (d.exponent < count - 1) {
    const auto point = static_cast<std::size_t>(d.exponent + 1);
    text.Append(digits.substr(0, point)).Append(".").Append(digits.substr(point));
  } else {
    AppendNumber(static_cast<std::uint64_t>(std::fabs(value)), text);
  }
  return text;
}

FloatText ExponentText(const FloatDigits& d) {
  FloatText text;
  AppendSign(d, text);
  const std::string_view digits = d.digits;
  text.Append(digits.substr(0, 1));
  if (digits.size() > 1) text.Append(".").Append(digits.substr(1));
  const int power = std::abs(d.exponent);
  text.Append(d.exponent < 0 ? "e-" : "e+").Append(power < 10 ? "0" : "");
  AppendNumber(static_cast<std::uint64_t>(power), text);
  return text;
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

FloatText ShortestTextInPlace(float value) {
  if (std::isnan(value)) return {std::signbit(value) ? "-nan" : "nan"};
  if (std::isinf(value)) return {value > 0.0f ? "inf" : "-inf"};
  const FloatDigits d = ShortestDigits(value);
  if (d.digits == "0") return {d.negative ? "-0" : "0"};
  const FloatText exponentForm = ExponentText(d);
  if (d.exponent >= 17) return exponentForm;
  const FloatText plain = PlainText(d, value);
  return plain.view().size() <= exponentForm.view().size() ? plain : exponentForm;
}

std::string ShortestText(float value) { return std::string(ShortestTextInPlace(value).view()); }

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
