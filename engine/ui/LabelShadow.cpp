#include "engine/ui/LabelShadow.h"

#include "engine/core/Node.h"

namespace engine::ui {

void LabelShadow::Follow() {
  auto* copy = GetComponent<RichTextLabel>();
  if (!copy) return;
  if (!source) {
    copy->SetAlpha(0.0f);
    return;
  }
  const RichTextLabel& from = *source;
  // SetText compares before it copies anything, and parses into the copy's own storage.
  if (copy->text() != from.text()) copy->SetText(from.text());
  copy->SetFontSize(from.fontSize());
  Vector4 shown = colour;
  shown.a *= from.alpha();
  copy->SetColor(shown);
}

}  // namespace engine::ui
