/*
 * Keeps one GL texture per sprite, keyed by the sprite's address and checked through a weak
 * pointer, so the cache does not keep sprites alive. Get uploads on first use and falls back to
 * the shared white texture; Prune frees the textures of expired sprites. A queued quad holds only
 * a texture id, so Prune belongs outside a pending batch. A GL context must be current, in the
 * destructor too.
 */
#include "engine/platform/gles/TextureCache.h"

#include "engine/platform/gles/Gl.h"

namespace engine {

TextureCache::TextureCache() {
  const unsigned char white[4] = {255, 255, 255, 255};
  white_ = Upload(1, 1, white, false);
}

TextureCache::~TextureCache() {
  for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.texture);
  glDeleteTextures(1, &white_);
}

unsigned TextureCache::Upload(int width, int height, const unsigned char* pixels, bool singleChannel) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Rows are tightly packed; under GL's default alignment of 4, a one-channel row 5 pixels wide
  // would be read as 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLint format = singleChannel ? GL_R8 : GL_RGBA8;
  glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, singleChannel ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
               pixels);
  // The minifying filter reads mipmaps, and without a full chain the texture would be incomplete.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

std::vector<std::uint8_t> TextureCache::LaneMarkings(int width, int height) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  const auto within = [](float u, float from, float to) { return u >= from && u < to; };
  // With height 256, rows 0 to 7 carry the dash and rows 8 to 15 do not, which repeats 16 times.
  for (int row = 0; row < height; ++row) {
    // The dash is the first half of each period along v.
    const bool dash = (row * 2 * kLaneDashes / height) % 2 == 0;
    for (int column = 0; column < width; ++column) {
      // Sampled at the pixel's centre: at width 100, column 4 gives u = 0.045, inside the left
      // line.
      const float u = (static_cast<float>(column) + 0.5f) / static_cast<float>(width);
      const bool edge = within(u, 0.04f, 0.10f) || within(u, 0.90f, 0.96f);
      const bool centre = dash && within(u, 0.47f, 0.53f);
      if (!edge && !centre) continue;
      std::uint8_t* p = &pixels[(static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                                 static_cast<std::size_t>(column)) * 4];
      p[0] = 240;
      p[1] = 240;
      p[2] = 232;
      p[3] = 255;
    }
  }
  return pixels;
}

unsigned TextureCache::Get(const std::shared_ptr<const ui::Sprite>& sprite) {
  if (!sprite || !sprite->hasPixels()) return white_;
  auto it = entries_.find(sprite.get());
  // A new sprite can be allocated at a dead one's address, so a key match alone is not enough; the
  // locked pointer must be this sprite.
  if (it != entries_.end() && it->second.sprite.lock() == sprite) return it->second.texture;
  // The entry is left from an earlier sprite, and its texture id would be lost when the entry is
  // overwritten.
  if (it != entries_.end()) glDeleteTextures(1, &it->second.texture);
  const unsigned texture = Upload(sprite->width(), sprite->height(), sprite->pixels().data(), false);
  entries_[sprite.get()] = Entry{sprite, texture};
  return texture;
}

void TextureCache::Prune() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.sprite.expired()) {
      glDeleteTextures(1, &it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
