#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Image;
class Sprite;
}

// A round switch on the screen for one of the player's settings: a press flips it
// (FeedbackSettings) and the icon shows whether it is on. Needs the button on its node
// when it is made; shows the stored state each time it becomes active.
class FeedbackToggle : public engine::Component {
 public:
  enum class Setting { Sound, Vibration };

  // Set in the scene.
  Setting setting = Setting::Sound;
  engine::Ref<engine::ui::Image> icon;
  std::shared_ptr<const engine::ui::Sprite> onSprite;
  std::shared_ptr<const engine::ui::Sprite> offSprite;

  bool isOn() const;
  void Flip();

 protected:
  void OnCreate() override;
  void OnEnable() override { Show(); }

 private:
  void Show();
};
