#include "engine/ui/RichTextLabel.h"

#include <algorithm>

namespace engine::ui {

void RichTextLabel::SetText(std::string text) {
  text_ = std::move(text);
  elements_ = ParseRichText(text_);
}

int RichTextLabel::lineCount() const {
  if (elements_.empty()) return 0;
  const auto breaks = std::count_if(elements_.begin(), elements_.end(),
                                    [](const TextElement& e) { return e.kind == TextElement::Kind::LineBreak; });
  return static_cast<int>(breaks) + 1;
}

}  // namespace engine::ui
