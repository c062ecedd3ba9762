#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

class RectTransform;

// A picture filling its node's RectTransform, tinted by a colour. While it is active and
// raycastTarget is set, it is registered with the engine's event system and catches the
// pointer inside its rectangle (so the touch input ignores touches on it).
class Image : public Component, public RaycastTarget {
 public:
  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
  const Vector4& color() const { return color_; }
  void SetColor(const Vector4& color) { color_ = color; }
  void SetRaycastTarget(bool catches);

  bool CatchesScreenPoint(const Vector2& screenPoint) const override;
  const Node* raycastNode() const override { return &node(); }

 protected:
  void OnEnable() override { RefreshRegistration(); }
  void OnDisable() override { RefreshRegistration(); }

 private:
  void RefreshRegistration();

  std::shared_ptr<const Sprite> sprite_;
  Vector4 color_{1.0f};
  bool raycastTarget_ = true;
  bool registered_ = false;
};

}  // namespace engine::ui
