#include "engine/tween/ButtonSquash.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Button.h"

namespace engine {

void ButtonSquash::OnCreate() {
  rest_ = node().localScale();
  auto* button = GetComponent<ui::Button>();
  if (!button) {
    Log::Warning("ButtonSquash on '" + node().name() + "' finds no button on its node; it never squashes");
    return;
  }
  Ref<ButtonSquash> self(this);
  button->onClick().AddListener([self] {
    if (self) self->Squash();
  });
}

void ButtonSquash::Squash() {
  squash_.Kill(false);
  // The squash is the node's scale over its rest, scaled as the node is.
  squash_ = TweenPunchScale(node(), rest_, rest_ * kSquash, kDuration);
}

}  // namespace engine
