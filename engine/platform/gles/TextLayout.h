#pragma once
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/platform/gles/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Sprite.h"

namespace engine {

// One quad of laid-out text: a glyph of the font's atlas, or an inline sprite.
struct TextQuad {
  Vector2 min{0.0f};
  Vector2 max{0.0f};
  Vector2 uvMin{0.0f};  // top left of the picture
  Vector2 uvMax{1.0f};
  std::shared_ptr<const ui::Sprite> sprite;  // null for a glyph
};

// Rich text laid out in lines around the origin (y up): every line centred, the block
// centred vertically. size is the block's width and height.
struct TextBlock {
  std::vector<TextQuad> quads;
  Vector2 size{0.0f};

  // Scales the block about the origin.
  void Scale(float factor);
};

// Lays out the parsed elements at `pixelSize` (the font's em height in the target's
// units). Inline sprite N is sprites[N]; an index without a sprite leaves a gap.
TextBlock LayOutText(const std::vector<ui::TextElement>& elements,
                     const std::vector<std::shared_ptr<const ui::Sprite>>& sprites, const Font& font, float pixelSize);

}  // namespace engine
