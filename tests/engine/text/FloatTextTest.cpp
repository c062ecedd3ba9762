/*
 * Checks the conversion between floats and decimal text in both directions. Spelling is compared
 * with the standard library's to_chars over chosen edge values, random bit patterns and a range of
 * ordinary numbers, and finite normal values from the random set are also parsed back. Two tables
 * then pin down the digit and exponent form, and which texts the parser accepts.
 */
#include "engine/text/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace {

// Without a format or precision, to_chars writes the shortest text that reads back as the same
// float. It adds no terminating zero, so the string is built from the returned end pointer.
std::string LibraryText(float value) {
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

// Copies the bits unchanged, so every 32-bit pattern can be tested, infinities and NaNs included.
float FromBits(std::uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The native library has the floating-point to_chars that other toolchains lack: the
// portable spelling must agree with it everywhere, and read back as the same float.
TEST(FloatText, SpellsEveryFloatAsTheLibraryDoes) {
  const float edges[] = {0.0f, -0.0f, 1.0f, 0.1f, 0.25f, 1e6f, 16777216.0f, 1.5e8f, 1e-5f, 1e-4f, 123456792.0f,
                         1e16f, 1e17f, 3600.0f, 0.001f, 100.0f, 1234567.1f, 16.5f,
                         std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                         std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::lowest(),
                         std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN()};
  for (float value : edges) EXPECT_EQ(engine::ShortestText(value), LibraryText(value)) << value;

  // The fixed seed gives the same values on every run. The loop stops at five mismatches so that a
  // broken spelling does not flood the output.
  std::mt19937 random(7);
  int mismatches = 0;
  for (int i = 0; i < 300000 && mismatches < 5; ++i) {
    const float value = FromBits(static_cast<std::uint32_t>(random()));
    const std::string text = engine::ShortestText(value);
    if (text != LibraryText(value)) {
      ++mismatches;
      ADD_FAILURE() << "bits " << std::hex << random() << ": " << text << " vs " << LibraryText(value);
    }
    // The text is parsed as a double and then narrowed, and must give exactly the starting float.
    // Infinities and NaNs are left out because ParseDecimal refuses their names; subnormals get
    // the spelling check alone.
    double back = 0.0;
    if (std::isfinite(value) && (!engine::ParseDecimal(text, back) || static_cast<float>(back) != value) &&
        std::fpclassify(value) != FP_SUBNORMAL) {
      ++mismatches;
      ADD_FAILURE() << text << " does not read back";
    }
  }
  // Integers and short decimals, which the game's money and tuning are made of.
  for (int n = -20000; n <= 20000; ++n) {
    // The first line covers -2000.0 to 2000.0 in steps of a tenth. The second reaches 19,940,000,
    // beyond 16,777,216, where a float can no longer hold every integer.
    EXPECT_EQ(engine::ShortestText(static_cast<float>(n) / 10.0f), LibraryText(static_cast<float>(n) / 10.0f));
    EXPECT_EQ(engine::ShortestText(static_cast<float>(n) * 997.0f), LibraryText(static_cast<float>(n) * 997.0f));
  }
}

// The exponent is the power of ten of the first digit: 16.5 is 1.65 times 10 to the 1, so "165"
// and 1, and 0.25 gives "25" and -1. Zero has the digit "0" and exponent 0 but keeps its sign.
TEST(FloatText, DigitsAndExponent) {
  struct Case {
    float value;
    bool negative;
    const char* digits;
    int exponent;
  } cases[] = {{1.5e-5f, false, "15", -5}, {-16.5f, true, "165", 1}, {1e6f, false, "1", 6}, {0.0f, false, "0", 0},
               {-0.0f, true, "0", 0},       {0.25f, false, "25", -1}};
  for (const Case& c : cases) {
    const engine::FloatDigits d = engine::ShortestDigits(c.value);
    EXPECT_EQ(d.negative, c.negative) << c.value;
    EXPECT_EQ(d.digits, c.digits) << c.value;
    EXPECT_EQ(d.exponent, c.exponent) << c.value;
  }
}

// The whole text must be a number, with no spaces, leading plus or hex. Values outside the range
// of a double fail at both ends, as 1e400 and 1e-400 do, while 5e-324, the smallest positive
// double, and the true zero 0e-999 are accepted.
TEST(FloatText, ReadsOnlyWholeDecimals) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {{"0", true, 0.0},      {"-2.5", true, -2.5}, {"1e3", true, 1000.0}, {"1E-2", true, 0.01},
               {".5", true, 0.5},     {"5.", true, 5.0},    {"1e+2", true, 100.0}, {"", false, 0},
               {"-", false, 0},       {".", false, 0},      {"+1", false, 0},      {" 1", false, 0},
               {"1 ", false, 0},      {"0x10", false, 0},   {"inf", false, 0},     {"nan", false, 0},
               {"1e", false, 0},      {"1e+", false, 0},    {"1.2.3", false, 0},   {"1e400", false, 0},
               {"1e-400", false, 0},  {"12abc", false, 0}, {"5e-324", true, 5e-324}, {"0e-999", true, 0.0}};
  for (const Case& c : cases) {
    // A value that no case expects, to show that a refused text leaves the output untouched.
    double out = -7.0;
    EXPECT_EQ(engine::ParseDecimal(c.text, out), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(out, c.ok ? c.value : -7.0) << '"' << c.text << '"';
  }
}

}  // namespace
