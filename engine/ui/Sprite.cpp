/*
 * Holds a picture's bytes, handed over at construction or painted on the first call to pixels().
 * Both routes end in the same size check, so a reader gets either width * height * 4 bytes or an
 * empty vector. Negative sizes become 0 in both constructors.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::ui {
namespace {

std::uint8_t ToByte(float component) {
  // Clamped before scaling, so 1.2 gives 255 instead of overflowing the byte; 0.5 gives 127.5,
  // rounded to 128.
  return static_cast<std::uint8_t>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Sprite::Sprite(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : name_(std::move(name)), width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(std::move(rgba)) {
  KeepPixelsOfTheRightSize();
}

Sprite::Sprite(std::string name, int width, int height, Painter paint)
    : name_(std::move(name)), width_(std::max(width, 0)), height_(std::max(height, 0)), paint_(std::move(paint)) {}

const std::vector<std::uint8_t>& Sprite::pixels() const {
  if (paint_) {
    // Moved out and cleared before it runs: a painter that asks for this sprite's pixels gets the
    // empty vector instead of recursing.
    const Painter paint = std::move(paint_);
    paint_ = nullptr;
    pixels_ = paint();
    KeepPixelsOfTheRightSize();
  }
  return pixels_;
}

void Sprite::KeepPixelsOfTheRightSize() const {
  // Widened before multiplying, so large sizes don't overflow int.
  const auto expected = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
  if (!pixels_.empty() && pixels_.size() != expected) {
    Log::Warning("Sprite '" + name_ + "': " + std::to_string(pixels_.size()) + " pixel bytes for " +
                 std::to_string(width_) + " x " + std::to_string(height_) + "; pixels dropped");
    pixels_.clear();
  }
}

std::shared_ptr<Sprite> Sprite::Solid(std::string name, int width, int height, const Vector4& color) {
  const std::uint8_t texel[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  std::vector<std::uint8_t> pixels;
  const std::size_t count = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
  pixels.reserve(count * 4);
  for (std::size_t i = 0; i < count; ++i) pixels.insert(pixels.end(), texel, texel + 4);
  return std::make_shared<Sprite>(std::move(name), width, height, std::move(pixels));
}

}  // namespace engine::ui
