#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine::ui {

// A named picture: its size in pixels and, for pictures made in code, its RGBA pixels
// (rows from the top, 4 bytes a pixel). Headless runs only keep them; the window build
// draws them.
//
// A picture may be given as a painter instead of pixels: it is painted the first time its
// pixels are asked for (by the renderer, when it first draws it), so a run that never draws
// never pays for painting.
class Sprite {
 public:
  using Painter = std::function<std::vector<std::uint8_t>()>;

  // Pixels, when given, hold width * height * 4 bytes; any other count is dropped.
  Sprite(std::string name, int width, int height, std::vector<std::uint8_t> rgba = {});
  // Pixels painted on first use; a painting of the wrong size is dropped, as above.
  Sprite(std::string name, int width, int height, Painter paint);

  // A sprite of one colour (components 0..1).
  static std::shared_ptr<Sprite> Solid(std::string name, int width, int height, const Vector4& color);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Vector2 size() const { return Vector2(static_cast<float>(width_), static_cast<float>(height_)); }
  // Both paint a picture given as a painter, once.
  bool hasPixels() const { return !pixels().empty(); }
  const std::vector<std::uint8_t>& pixels() const;

 private:
  void KeepPixelsOfTheRightSize() const;

  std::string name_;
  int width_;
  int height_;
  mutable std::vector<std::uint8_t> pixels_;
  mutable Painter paint_;
};

}  // namespace engine::ui
