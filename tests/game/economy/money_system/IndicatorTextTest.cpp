#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "game/core/AbbreviationUtility.h"
#include "game/economy/MoneySystemController.h"

TEST(IndicatorText, BelowNineNinetyNineIsTheShortestTextThatReadsBackAsTheSameFloat) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.0f, "0"},
      {12.0f, "12"},
      {7.5f, "7.5"},
      {16.5f, "16.5"},
      {8.2f, "8.2"},          // not 8.19999981
      {0.1f, "0.1"},
      {998.5f, "998.5"},
      {998.9f, "998.9"},
      {1.0f / 3.0f, "0.33333334"},
      {0.0001f, "0.0001"},    // up to three zeros after the point stay plain
      {0.00001f, "1E-05"},
      {0.000123f, "0.000123"},
      {-3.5f, "-3.5"},
      {-0.0f, "-0"},
      {-12345678.0f, "-12345678"},  // as many plain digits as it has significant ones
      {-16777216.0f, "-16777216"},
      {-10000000.0f, "-1E+07"},     // past seven digits of its own, a power of ten goes scientific
      {-150000000.0f, "-1.5E+08"},
      {-std::numeric_limits<float>::max(), "-3.4028235E+38"},
      {std::nanf(""), "NaN"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MoneySystemController::IndicatorText(c.value), c.text) << "value " << c.value;
    if (std::isfinite(c.value)) {
      EXPECT_EQ(std::stof(c.text), c.value) << c.text << " reads back";
    }
  }
}

TEST(IndicatorText, FromNineNinetyNineIsTheShortNotationOfTheWholePartWithTheSmallDigitForThousands) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {999.0f, "999"},
      {999.5f, "999"},     // the whole part, not rounded up to 1k
      {1234.5f, "1.2k"},
      {1999.9f, "2k"},
      {150000.0f, "150k"},
      {2500000.0f, "2.5M"},
  };
  for (const Case& c : cases) EXPECT_EQ(MoneySystemController::IndicatorText(c.value), c.text) << "value " << c.value;
  EXPECT_EQ(MoneySystemController::IndicatorText(1e30f),
            VornUtils::AbbreviationUtility::GetAbreviation(std::numeric_limits<long long>::max(), true))
      << "a value past the 64-bit range is held at its edge";
}
