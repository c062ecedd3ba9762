#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

// A text label that understands <sprite=N> and <br> (see ParseRichText). It works on a
// canvas (with a RectTransform) or in the scene. The text is parsed when it is set; the
// elements are what the renderer lays out, with inline sprite N taken from sprites().
class RichTextLabel : public Component {
 public:
  // A label has room from the start for a line of kLineRoom characters in kElementRoom runs
  // and sprites, so that a pooled label's first price or reward allocates nothing either.
  static constexpr std::size_t kLineRoom = 31;
  static constexpr std::size_t kElementRoom = 4;

  RichTextLabel();

  const std::string& text() const { return text_; }
  void SetText(std::string_view text);
  const std::vector<TextElement>& elements() const { return elements_; }
  // The text without tags: line breaks as '\n', sprites as kSpritePlaceholder.
  std::string GetParsedText() const { return PlainText(elements_); }
  // Lines shown: one more than the line breaks; none for an empty text.
  int lineCount() const;

  float fontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  // The colour, alpha included.
  const Vector4& color() const { return color_; }
  void SetColor(const Vector4& color) { color_ = color; }
  float alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }

  // The inline sprites, by index.
  const std::vector<std::shared_ptr<const Sprite>>& sprites() const { return sprites_; }
  void SetSprites(std::vector<std::shared_ptr<const Sprite>> sprites) { sprites_ = std::move(sprites); }

 private:
  std::string text_;
  std::vector<TextElement> elements_;
  float fontSize_ = 36.0f;
  Vector4 color_{1.0f};
  std::vector<std::shared_ptr<const Sprite>> sprites_;
};

}  // namespace engine::ui
