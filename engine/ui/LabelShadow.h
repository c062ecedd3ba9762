#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/ui/RichTextLabel.h"

namespace engine::ui {

// A copy of another label in a colour of its own, on this node's label: a few dark copies
// set a little off a text, and drawn before it, give it an outline or a drop shadow that
// follows whatever it shows. After each frame's updates and tweens (the late update) the
// copy takes the source's text (only when it changed, so a steady text costs nothing), its
// font size and its fade: the copy's alpha is its colour's alpha times the source's. Give
// the copy the source's sprites when it is made, so that an inline icon has its dark copy
// too. Without a source it shows nothing.
class LabelShadow : public Component {
 public:
  Ref<RichTextLabel> source;
  Vector4 colour{0.0f, 0.0f, 0.0f, 1.0f};

  // Takes the source's looks now.
  void Follow();

 protected:
  void OnLateUpdate() override { Follow(); }
};

}  // namespace engine::ui
