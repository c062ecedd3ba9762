#pragma once
#include <string>

#include "engine/core/Node.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "scene/ScreenArt.h"

// Small builders for laying out the screen in canvas units (the 1080 x 1920 reference,
// y up, positions from the anchor point).
namespace scene::layout {

inline const engine::Vector2 kCentre{0.5f, 0.5f};
inline const engine::Vector2 kTop{0.5f, 1.0f};
inline const engine::Vector2 kBottom{0.5f, 0.0f};

// A child rectangle pinned at one anchor point of its parent.
inline engine::ui::RectTransform& Place(engine::Node& parent, const std::string& name, engine::Vector2 anchor,
                                        engine::Vector2 position, engine::Vector2 size) {
  engine::Node& n = parent.CreateChild(name);
  auto& rect = n.AddComponent<engine::ui::RectTransform>();
  rect.SetAnchors(anchor, anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

// A child rectangle covering its whole parent.
inline engine::ui::RectTransform& Fill(engine::Node& parent, const std::string& name) {
  engine::Node& n = parent.CreateChild(name);
  auto& rect = n.AddComponent<engine::ui::RectTransform>();
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  rect.SetAnchoredPosition({0.0f, 0.0f});
  return rect;
}

// A picture on the node. Pictures do not catch touches unless asked: the touches on the
// boiler must reach it.
inline engine::ui::Image& Picture(engine::Node& node, const SpriteRef& sprite, bool catchesTouches = false) {
  auto& image = node.AddComponent<engine::ui::Image>();
  image.SetSprite(sprite);
  image.SetRaycastTarget(catchesTouches);
  return image;
}

inline engine::ui::RichTextLabel& Label(engine::Node& parent, const std::string& name, engine::Vector2 anchor,
                                        engine::Vector2 position, engine::Vector2 size, const std::string& text,
                                        float fontSize, engine::Vector4 colour = {1, 1, 1, 1}) {
  engine::Node& n = Place(parent, name, anchor, position, size).node();
  auto& label = n.AddComponent<engine::ui::RichTextLabel>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetColor(colour);
  return label;
}

}  // namespace scene::layout
