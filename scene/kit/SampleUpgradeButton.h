#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Sprite.h"
#include "game/economy/UpgradeData.h"

class IUpgradeable;

namespace scene::kit {

// One button of the demo's upgrade panel, for one of the demo's own upgrade records: a
// press buys the record's next step when the balance covers its cost (the money manager
// takes the cost), raises the value by `valueStep` and the cost by `costStep`, and hands
// the record to the receiver under its title. It shows title, value and cost, lit while
// the balance covers the cost.
class SampleUpgradeButton : public engine::Component {
 public:
  UpgradeData record;
  float valueStep = 1.0f;
  int costStep = 0;
  engine::Ref<engine::Component> receiver;  // an IUpgradeable
  engine::Ref<engine::ui::RichTextLabel> valueText;
  engine::Ref<engine::ui::RichTextLabel> costText;
  engine::Ref<engine::ui::Image> panelVisual;
  std::shared_ptr<const engine::ui::Sprite> enableSprite;
  std::shared_ptr<const engine::ui::Sprite> disableSprite;

  // The press; the scene binds it to the button.
  void Buy();
  // How many steps were bought.
  int bought() const { return bought_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

 private:
  void Show();
  int bought_ = 0;
};

}  // namespace scene::kit
