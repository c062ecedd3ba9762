/*
 * Turns parsed rich text into positioned quads in two stages. AddText and AddSprite first append
 * to the current line, measuring x from its start and y from its baseline, while the line's width
 * serves as the pen position. Once every width is known, LayOutText shifts each line so that it is
 * centred on x = 0 and the stack of lines is centred on y = 0.
 */
#include "engine/platform/gles/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

// An inline sprite stands a little taller than capitals, slightly below the baseline,
// with a small gap on either side; all in ems.
constexpr float kSpriteHeight = 0.9f;
constexpr float kSpriteDrop = 0.12f;
constexpr float kSpriteGap = 0.08f;

struct Line {
  std::vector<TextQuad> quads;  // x from the line's start, y from its baseline
  float width = 0.0f;
};

void AddText(Line& line, const std::string& text, const Font& font, float k) {
  for (std::uint32_t cp : DecodeUtf8(text)) {
    if (cp == '\t') cp = ' ';
    const Font::Glyph& g = font.glyph(cp);
    if (g.width > 0.0f && g.height > 0.0f) {
      TextQuad q;
      // The glyph's yoff runs downwards from the baseline, so it is negated for y up. With yoff
      // -20, height 24 and k 0.5 the quad spans y from -2 to 10.
      q.min = {line.width + g.xoff * k, -(g.yoff + g.height) * k};
      q.max = {q.min.x + g.width * k, -g.yoff * k};
      q.uvMin = {g.u0, g.v0};
      q.uvMax = {g.u1, g.v1};
      line.quads.push_back(q);
    }
    // Glyphs without a picture, such as a space, add no quad but still move the pen.
    line.width += g.advance * k;
  }
}

void AddSprite(Line& line, const std::shared_ptr<const ui::Sprite>& sprite, float em) {
  const float height = kSpriteHeight * em;
  // A missing sprite is measured as a square. At em 20 it is 18 high and wide and takes 18 + 2 *
  // 1.6 = 21.2 of the line.
  const float aspect = sprite && sprite->height() > 0 ? static_cast<float>(sprite->width()) / sprite->height() : 1.0f;
  const float width = height * aspect;
  line.width += kSpriteGap * em;
  if (sprite) {
    TextQuad q;
    q.min = {line.width, -kSpriteDrop * em};
    q.max = {line.width + width, height - kSpriteDrop * em};
    q.sprite = sprite;
    line.quads.push_back(q);
  }
  line.width += width + kSpriteGap * em;
}

}  // namespace

void TextBlock::Scale(float factor) {
  for (TextQuad& q : quads) {
    q.min *= factor;
    q.max *= factor;
  }
  size *= factor;
}

TextBlock LayOutText(const std::vector<ui::TextElement>& elements,
                     const std::vector<std::shared_ptr<const ui::Sprite>>& sprites, const Font& font, float pixelSize) {
  TextBlock block;
  if (elements.empty()) return block;
  const float k = pixelSize / font.bakedSize();
  // Starting with one line keeps back() valid; a trailing line break leaves an empty line that
  // still counts towards the height.
  std::vector<Line> lines(1);
  for (const ui::TextElement& e : elements) {
    switch (e.kind) {
      case ui::TextElement::Kind::Text: AddText(lines.back(), e.text, font, k); break;
      case ui::TextElement::Kind::LineBreak: lines.emplace_back(); break;
      case ui::TextElement::Kind::Sprite: {
        const bool known = e.spriteIndex >= 0 && static_cast<std::size_t>(e.spriteIndex) < sprites.size();
        AddSprite(lines.back(), known ? sprites[static_cast<std::size_t>(e.spriteIndex)] : nullptr, pixelSize);
        break;
      }
    }
  }
  // Descent is negative below the baseline, and the last line has no gap after it. With ascent 30,
  // descent -8, gap 2 and k 0.5, two lines of 20 make a height of 39 and the baselines fall at 4.5
  // and -15.5.
  const float lineHeight = (font.ascent() - font.descent() + font.lineGap()) * k;
  const float height = lineHeight * static_cast<float>(lines.size()) - font.lineGap() * k;
  float width = 0.0f;
  for (const Line& line : lines) width = std::max(width, line.width);
  float baseline = height / 2.0f - font.ascent() * k;
  for (const Line& line : lines) {
    const Vector2 offset(-line.width / 2.0f, baseline);
    for (TextQuad q : line.quads) {
      q.min += offset;
      q.max += offset;
      block.quads.push_back(q);
    }
    baseline -= lineHeight;
  }
  block.size = {width, height};
  return block;
}

}  // namespace engine
