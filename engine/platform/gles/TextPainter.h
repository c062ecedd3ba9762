#pragma once
#include "engine/math/Math.h"
#include "engine/platform/gles/Font.h"
#include "engine/platform/gles/QuadBatch.h"
#include "engine/platform/gles/TextLayout.h"
#include "engine/platform/gles/TextureCache.h"

namespace engine {

namespace ui {
class RichTextLabel;
}

// Puts laid-out text into a quad batch: glyphs from the font's atlas in the label's
// colour, inline sprites in their own colours at the label's alpha.
class TextPainter {
 public:
  TextPainter(const Font& font, unsigned fontTexture, TextureCache& textures)
      : font_(font), fontTexture_(fontTexture), textures_(textures) {}

  const Font& font() const { return font_; }

  // Draws the block with its origin at `origin` and its x and y along `right` and `up`
  // (one block unit each). A shadow, when its colour has alpha, goes first at `shadowOffset`
  // block units.
  void Paint(QuadBatch& batch, const TextBlock& block, const Vector3& origin, const Vector3& right, const Vector3& up,
             const Vector4& color, const Vector4& shadow = Vector4(0.0f), Vector2 shadowOffset = Vector2(0.0f));

 private:
  void Quads(QuadBatch& batch, const TextBlock& block, const Vector3& origin, const Vector3& right, const Vector3& up,
             const Vector4& color, bool spritesToo);

  const Font& font_;
  unsigned fontTexture_;
  TextureCache& textures_;
};

}  // namespace engine
