#include "engine/ui/RichTextLabel.h"

#include <algorithm>

namespace engine::ui {

RichTextLabel::RichTextLabel() {
  text_.reserve(kLineRoom);
  elements_.reserve(kElementRoom);
}

// Labels are often set every frame with what they already show (a price, a counter): the
// same text is not parsed again. A changed text is copied into the label's own storage and
// parsed into the elements' own, so a price that changes with every sale costs no
// allocation.
void RichTextLabel::SetText(std::string_view text) {
  if (text == text_) return;
  text_.assign(text);
  ParseRichText(text_, elements_);
}

int RichTextLabel::lineCount() const {
  if (elements_.empty()) return 0;
  const auto breaks = std::count_if(elements_.begin(), elements_.end(),
                                    [](const TextElement& e) { return e.kind == TextElement::Kind::LineBreak; });
  return static_cast<int>(breaks) + 1;
}

}  // namespace engine::ui
