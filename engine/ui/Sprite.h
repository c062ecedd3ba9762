#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine::ui {

// A named picture: its size in pixels and, for pictures made in code, its RGBA pixels
// (rows from the top, 4 bytes a pixel). Headless runs only keep them; the window build
// draws them.
class Sprite {
 public:
  // Pixels, when given, hold width * height * 4 bytes; any other count is dropped.
  Sprite(std::string name, int width, int height, std::vector<std::uint8_t> rgba = {});

  // A sprite of one colour (components 0..1).
  static std::shared_ptr<Sprite> Solid(std::string name, int width, int height, const Vector4& color);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Vector2 size() const { return Vector2(static_cast<float>(width_), static_cast<float>(height_)); }
  bool hasPixels() const { return !pixels_.empty(); }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

 private:
  std::string name_;
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace engine::ui
