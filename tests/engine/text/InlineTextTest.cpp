/*
 * Checks that a fixed-capacity text joins pieces in order and cuts off the excess.
 */
#include "engine/text/InlineText.h"

#include <string_view>

#include <gtest/gtest.h>

namespace {

TEST(InlineText, JoinsItsPiecesInOrder) {
  const engine::InlineText<32> price{"123.4k", "<sprite=0>"};
  EXPECT_EQ(price.view(), "123.4k<sprite=0>");
  engine::InlineText<32> reward;
  EXPECT_EQ(reward.view(), "");
  reward.Append("+").Append("").Append("2.5M");
  EXPECT_EQ(std::string_view(reward), "+2.5M");
}

TEST(InlineText, CutsWhatRunsPastItsCapacity) {
  engine::InlineText<8> text{"12345", "6789"};
  // Nine characters meet a capacity of eight, so the last piece is kept in part: "678".
  EXPECT_EQ(text.view(), "12345678");
  text.Append("more");
  EXPECT_EQ(text.view(), "12345678");
}

}  // namespace
