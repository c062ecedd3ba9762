/*
 * Pins the short money text with a table that is run twice, without and with the small digit flag.
 * From 1'000 a value is written in k and from 1'000'000 in M, the largest unit, with up to two
 * decimals below 100 of the unit and one from there on; trailing zeros are dropped. Values below
 * zero keep their plain digits.
 */
#include "game/core/AbbreviationUtility.h"

#include <climits>

#include <gtest/gtest.h>

namespace {

using VornUtils::AbbreviationUtility;

struct AbbreviationCase {
  long long value;
  const char* text;
  // The flag cuts k values to one decimal and leaves M alone: 1'234 turns from 1.23k into 1.2k,
  // while 2'345'000 stays 2.35M.
  const char* smallDigitText;  // with useSmallDigitForK
};

TEST(AbbreviationUtilityTest, WritesShortMoneyNotation) {
  const AbbreviationCase cases[] = {
      {0, "0", "0"},
      {1, "1", "1"},
      {999, "999", "999"},
      {1'000, "1k", "1k"},
      {1'234, "1.23k", "1.2k"},
      {1'250, "1.25k", "1.3k"},    // a tie rounds away from zero
      {1'005, "1.01k", "1k"},      // 1.005 is stored as 1.00499..., the decimal tie still rounds up
      {1'050, "1.05k", "1.1k"},
      {99'999, "100k", "100k"},    // 99.999 rounds up past the next power of ten
      {100'000, "100k", "100k"},
      {150'000, "150k", "150k"},
      {123'456, "123.5k", "123.5k"},
      {999'999, "1000k", "1000k"},
      {1'000'000, "1M", "1M"},
      {2'345'000, "2.35M", "2.35M"},  // stored as 2.34499...
      {2'500'000, "2.5M", "2.5M"},
      {99'999'999, "100M", "100M"},
      {100'000'000, "100M", "100M"},
      {100'050'000, "100.1M", "100.1M"},  // stored as 100.04999...
      {123'456'789, "123.5M", "123.5M"},
      {LLONG_MAX, "9223372036854.8M", "9223372036854.8M"},
      {-1, "-1", "-1"},
      {-5'000, "-5000", "-5000"},
      {-2'500'000, "-2500000", "-2500000"},
      {LLONG_MIN, "-9223372036854775808", "-9223372036854775808"},
  };
  for (const AbbreviationCase& c : cases) {
    EXPECT_EQ(AbbreviationUtility::GetAbreviation(c.value, false), c.text) << c.value;
    EXPECT_EQ(AbbreviationUtility::GetAbreviation(c.value, true), c.smallDigitText) << c.value << " small digit";
  }
}

}  // namespace
