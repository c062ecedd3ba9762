#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "game/core/Channel.h"
#include "game/core/Operator.h"
#include "game/data/UpgradeDataSO.h"
#include "game/data/UpgradeTypes.h"

namespace engine {
class Animator;
}

namespace engine::ui {
class Image;
class RichTextLabel;
class Sprite;
}

// One button of the upgrade panel: keeps its level in the store under its type's name,
// prices the next purchase from the level, shows cost, level and availability, and sells
// the upgrade when pressed. The upgrade manager hears the purchases through OnUpgrade.
class Upgrade : public Operator {
 public:
  // Set in the scene.
  std::shared_ptr<const UpgradeDataSO> upgradeData;
  std::string title;
  std::shared_ptr<const engine::ui::Sprite> enableButtonSprite;
  std::shared_ptr<const engine::ui::Sprite> disableButtonSprite;
  std::shared_ptr<const engine::ui::Sprite> enableContentSprite;
  std::shared_ptr<const engine::ui::Sprite> disableContentSprite;
  engine::Ref<engine::ui::RichTextLabel> headLineText;
  engine::Ref<engine::ui::RichTextLabel> levelText;
  engine::Ref<engine::ui::RichTextLabel> moneyText;
  engine::Ref<engine::ui::Image> panelVisual;
  engine::Ref<engine::ui::Image> contentVisual;
  engine::Ref<engine::ui::Image> moneyVisual;
  engine::Ref<engine::Animator> animator;

  // How many times the upgrade was bought.
  int currUpgradeLevel = 0;

  // The id of the button animator's trigger "shouldPlay".
  static const int ShouldPlay;

  // Raised on every purchase with the button's type and the button.
  Channel<UpgradeTypes, Upgrade*> OnUpgrade{"Upgrade.OnUpgrade"};

  // Performs a purchase; the scene binds it to the button's press.
  void OnClickUpgrade();
  // Refreshes availability and texts against the balance of this moment.
  void ValidateContents();
  // The stored level (0 without a key); never creates the key.
  int GetLevel() const;
  bool HasReachedLimit() const;

  UpgradeTypes type() const { return upgradeData ? upgradeData->UpgradeType() : UpgradeTypes::AddWelder; }
  int currCost() const { return currCost_; }
  // Whether the button shows itself as buyable.
  bool available() const { return available_; }
  bool canBuyWelder() const { return canBuyWelder_; }

  // The cost of the purchase after `level` purchases.
  static int CostAtLevel(const UpgradeDataSO& data, int level);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void Register(bool _isActive) override;

 private:
  int GetCurrentUpgradeLevel();
  void UpdateCurrentCost();
  void InitializeVisual();
  void UpdatePanelForEnable();
  void UpdatePanelForDisable(bool isOutOfMoney);
  void UpdateSellPriceText();
  void ShowLevel();
  bool TypeConditionHolds() const;
  bool PurchaseConditionHolds() const;
  void ShowLook(bool enabled);

  void OnWeldSystemUpdated(const Payload& payload);
  void OnSendActiveWelderCapacityInfo(const Payload& payload);
  void OnWaterSellStateUpdate(const Payload& payload);
  void OnSendCurrentSellPrice(const Payload& payload);

  bool _canUpgrade = true;
  int currCost_ = 0;
  bool canBuyWelder_ = true;
  bool canSellWater_ = false;
  // Whether the weld system has reported yet: canBuyWelder_ means nothing before.
  bool weldSystemHeard_ = false;
  float currSellPrice_ = 0.0f;
  bool available_ = false;
};
