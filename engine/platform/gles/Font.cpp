/*
 * Turns a font file into a coverage bitmap plus a table of glyph measures, and splits UTF-8 text
 * into the code points that index that table. Load does the costly work once; glyph() is then a
 * plain array lookup with '?' standing in for whatever was not baked.
 */
#include "engine/platform/gles/Font.h"

#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {

std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read the font '" + path + "'";
    return nullptr;
  }
  const std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  // The emptiness test comes first so that the font parser is not given a buffer with no bytes.
  if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
    error = "'" + path + "' is not a TrueType font";
    return nullptr;
  }
  std::unique_ptr<Font> font(new Font());
  font->atlas_.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
  std::vector<stbtt_bakedchar> baked(kCount);
  // The result is positive when all the characters fit; zero or a negative number means that some
  // were left out.
  if (stbtt_BakeFontBitmap(data.data(), 0, kBakedSize, font->atlas_.data(), kAtlasSize, kAtlasSize,
                           static_cast<int>(kFirst), static_cast<int>(kCount), baked.data()) <= 0) {
    error = "the font '" + path + "' does not fit its atlas";
    return nullptr;
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  const float scale = stbtt_ScaleForPixelHeight(&info, kBakedSize);
  font->ascent_ = static_cast<float>(ascent) * scale;
  font->descent_ = static_cast<float>(descent) * scale;
  font->lineGap_ = static_cast<float>(gap) * scale;

  const float size = static_cast<float>(kAtlasSize);
  for (const stbtt_bakedchar& c : baked) {
    Glyph g;
    // Atlas pixels become texture coordinates from 0 to 1: column 512 of 1024 gives 0.5.
    g.u0 = c.x0 / size;
    g.v0 = c.y0 / size;
    g.u1 = c.x1 / size;
    g.v1 = c.y1 / size;
    g.xoff = c.xoff;
    g.yoff = c.yoff;
    g.width = static_cast<float>(c.x1 - c.x0);
    g.height = static_cast<float>(c.y1 - c.y0);
    g.advance = c.xadvance;
    font->glyphs_.push_back(g);
  }
  return font;
}

const Font::Glyph& Font::glyph(std::uint32_t codePoint) const {
  // 127 to 159 are control codes, which have slots in the table but no picture worth showing.
  if (codePoint < kFirst || codePoint >= kFirst + kCount || (codePoint >= 127 && codePoint < 160)) {
    codePoint = '?';
  }
  return glyphs_[codePoint - kFirst];
}

std::vector<std::uint32_t> DecodeUtf8(const std::string& text) {
  std::vector<std::uint32_t> out;
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char b = s[i];
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= n)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask strips the length bits: for C3 A9, C3 & 1F is 3, and 3 * 64 + 0x29 gives 233,
    // U+00E9.
    std::uint32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char c = s[i + static_cast<std::size_t>(k)];
      if ((c & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // A broken sequence skips one byte, so C3 followed by 'A' gives U+FFFD and then 'A'.
    i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
  }
  return out;
}

}  // namespace engine
