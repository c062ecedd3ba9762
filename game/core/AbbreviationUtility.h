#pragma once
#include <string>

namespace VornUtils {

// The short money notation of every money label: thousands as "k", millions as "M".
class AbbreviationUtility {
 public:
  AbbreviationUtility() = delete;

  // 100,000,000 and up: millions with one optional decimal (123.5M); from 1,000,000: two
  // (2.5M, 1.23M); from 100,000: thousands with one (150k); from 1,000: two, or one with
  // `useSmallDigitForK` (1.23k, 1.2k). Rounding is half away from zero, trailing zeros and a
  // bare point are dropped. 0 is "0"; 1 to 999 and every negative value are written in full.
  static std::string GetAbreviation(long long value, bool useSmallDigitForK);
};

}  // namespace VornUtils
