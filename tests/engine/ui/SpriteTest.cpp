/*
 * Checks how a sprite gets its pixels, either handed over as bytes or made by a painter function
 * that runs late. Both ways go through the same size check, at four bytes a pixel, and a mismatch
 * leaves the sprite without pixels.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Sprite.h"

using engine::ui::Sprite;

TEST(SpriteTest, APaintedPictureIsPaintedOnceWhenItsPixelsAreFirstAskedFor) {
  int paintings = 0;
  // A 2 by 1 picture needs 2 * 1 * 4 = 8 bytes. Reading the name and size must not run the
  // painter, and the three pixel reads below share one run.
  const Sprite sprite("dot", 2, 1, Sprite::Painter([&] {
                        ++paintings;
                        return std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8};
                      }));
  EXPECT_EQ(sprite.name(), "dot");
  EXPECT_EQ(sprite.size(), engine::Vector2(2, 1));
  EXPECT_EQ(paintings, 0) << "made, not painted";
  EXPECT_TRUE(sprite.hasPixels());
  EXPECT_EQ(sprite.pixels(), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(sprite.pixels().size(), 8u);
  EXPECT_EQ(paintings, 1);
}

TEST(SpriteTest, PixelsOfTheWrongSizeAreDroppedWhetherGivenOrPainted) {
  // A 2 by 2 sprite needs 16 bytes, so 15 and 17 miss by one on either side.
  const Sprite given("given", 2, 2, std::vector<std::uint8_t>(15, 255));
  EXPECT_FALSE(given.hasPixels());
  const Sprite painted("painted", 2, 2, Sprite::Painter([] { return std::vector<std::uint8_t>(17, 255); }));
  EXPECT_FALSE(painted.hasPixels());
  EXPECT_TRUE(painted.pixels().empty());
  const Sprite none("none", 2, 2);
  EXPECT_FALSE(none.hasPixels());
}
