/*
 * Checks that the pixel data fits the stated size, then hands it to stb_image_write.
 */
#include "engine/platform/window/PngWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
  // Widened before multiplying, so the product is not computed in int; a 2 by 2 picture needs 16
  // bytes.
  const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  if (width <= 0 || height <= 0 || rgba.size() != expected) {
    error = "there is no frame to write to '" + path + "'";
    return false;
  }
  // Rows are tightly packed, four bytes a pixel.
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    error = "cannot write the picture '" + path + "'";
    return false;
  }
  return true;
}

}  // namespace engine
