#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A font baked once into a one-channel coverage atlas: the printable ASCII and Latin-1
// characters at one pixel height, drawn scaled to any size.
class Font {
 public:
  // One character's picture in the atlas and its placement, in baked pixels: the quad
  // runs from (xoff, yoff) to (xoff + width, yoff + height) from the pen on the baseline,
  // y down; the pen then moves by advance.
  struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float xoff = 0, yoff = 0, width = 0, height = 0;
    float advance = 0;
  };

  // Null when the file cannot be read or is not a font; `error` then says why.
  static std::unique_ptr<Font> Load(const std::string& path, std::string& error);

  // The glyph of a code point; characters the atlas lacks show as '?'.
  const Glyph& glyph(std::uint32_t codePoint) const;
  // The baked pixel height: glyph measures scale by size / bakedSize().
  float bakedSize() const { return kBakedSize; }
  // Above and below the baseline (descent is negative) and the gap between lines, baked.
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  float lineGap() const { return lineGap_; }

  int atlasWidth() const { return kAtlasSize; }
  int atlasHeight() const { return kAtlasSize; }
  const std::vector<std::uint8_t>& atlas() const { return atlas_; }

 private:
  static constexpr float kBakedSize = 64.0f;
  static constexpr int kAtlasSize = 1024;
  static constexpr std::uint32_t kFirst = 32;
  static constexpr std::uint32_t kCount = 224;  // up to U+00FF

  Font() = default;

  std::vector<std::uint8_t> atlas_;
  std::vector<Glyph> glyphs_;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

// Decodes UTF-8 text into code points; a malformed byte becomes U+FFFD.
std::vector<std::uint32_t> DecodeUtf8(const std::string& text);

}  // namespace engine
