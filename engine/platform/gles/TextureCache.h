#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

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

  // Road markings for a road mesh (u across, v along), RGBA rows for v from 0: clear over
  // the road's surface, so that its material colour shows, with white paint for a solid
  // line near each edge and a dashed centre line of kLaneDashes dashes, each half of its
  // period, to a repeat. Seamless along v.
  static constexpr int kLaneDashes = 16;
  static std::vector<std::uint8_t> LaneMarkings(int width, int height);

 private:
  struct Entry {
    std::weak_ptr<const ui::Sprite> sprite;
    unsigned texture = 0;
  };
  std::unordered_map<const ui::Sprite*, Entry> entries_;
  unsigned white_ = 0;
};

}  // namespace engine
