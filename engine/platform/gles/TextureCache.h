#pragma once
#include <memory>
#include <unordered_map>

#include "engine/ui/Sprite.h"

namespace engine {

// GL textures of sprites, made on first use from their RGBA pixels (mipmapped, so that
// pictures drawn smaller than their pixels stay smooth). A sprite's pixels never change,
// so a texture lives as long as its sprite; Prune drops those of sprites gone.
class TextureCache {
 public:
  TextureCache();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The sprite's texture; a plain white texture for a sprite without pixels or none.
  unsigned Get(const std::shared_ptr<const ui::Sprite>& sprite);
  unsigned white() const { return white_; }
  void Prune();

  // Makes a texture from pixels, rows from the top: four bytes a pixel, or one (coverage).
  static unsigned Upload(int width, int height, const unsigned char* pixels, bool singleChannel);

 private:
  struct Entry {
    std::weak_ptr<const ui::Sprite> sprite;
    unsigned texture = 0;
  };
  std::unordered_map<const ui::Sprite*, Entry> entries_;
  unsigned white_ = 0;
};

}  // namespace engine
