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
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLint format = singleChannel ? GL_R8 : GL_RGBA8;
  glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, singleChannel ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
               pixels);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

unsigned TextureCache::Get(const std::shared_ptr<const ui::Sprite>& sprite) {
  if (!sprite || !sprite->hasPixels()) return white_;
  auto it = entries_.find(sprite.get());
  if (it != entries_.end() && it->second.sprite.lock() == sprite) return it->second.texture;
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
