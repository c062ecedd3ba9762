#include <array>
#include <memory>
#include <string>

#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "game/economy/Upgrade.h"
#include "game/economy/UpgradeManager.h"
#include "scene/SceneParts.h"
#include "scene/ScreenLayout.h"
#include "scene/SlotStandIn.h"
#include "scene/UpgradePressFeel.h"

namespace scene {
namespace {

using engine::Vector2;
using namespace layout;

constexpr float kPanelHeight = 300.0f;
// The gap between neighbouring slots: five of them span 1064 of the panel's 1080 units.
constexpr float kButtonGap = 16.0f;
const Vector2 kButtonSize{200.0f, 280.0f};
// The Merge slot's placeholder is the grey button faded, its texts a quiet grey.
const engine::Vector4 kPlaceholderTint{1.0f, 1.0f, 1.0f, 0.3f};
const engine::Vector4 kPlaceholderText{0.78f, 0.80f, 0.84f, 0.8f};

const char* Title(UpgradeTypes type) {
  switch (type) {
    case UpgradeTypes::AddWelder: return "Add<br>Welder";
    case UpgradeTypes::Merge: return "Merge<br>Welders";
    case UpgradeTypes::AddRoute: return "Add<br>Route";
    case UpgradeTypes::Sell: return "Sell<br>Water";
    case UpgradeTypes::Income: return "More<br>Income";
  }
  return "";
}

// The press of the button on the node, bound to the feel, which buys through `upgrade` (none:
// a press that buys nothing).
void BindPress(engine::Node& n, Upgrade* upgrade) {
  auto& feel = n.AddComponent<UpgradePressFeel>();
  feel.upgrade = upgrade;
  engine::Ref<UpgradePressFeel> bound(&feel);
  n.AddComponent<engine::ui::Button>().onClick().AddListener([bound] {
    if (bound) bound->Press();
  });
}

// One button filling its slot: background, title, content picture, level, cost with the
// coin, and the press bound to the purchase.
Upgrade& UpgradeButton(engine::Node& slot, const SceneAssets& assets, UpgradeTypes type) {
  const ScreenArt& art = *assets.screen;
  const auto i = static_cast<std::size_t>(type);
  engine::Node& n = Place(slot, UpgradeTypesName(type), kCentre, {0, 0}, kButtonSize).node();
  auto& upgrade = n.AddComponent<Upgrade>();
  upgrade.upgradeData = std::shared_ptr<const UpgradeDataSO>(assets.tuning, &assets.tuning->Upgrade(type));
  upgrade.title = Title(type);
  upgrade.enableButtonSprite = art.buttonOn;
  upgrade.disableButtonSprite = art.buttonOff;
  upgrade.enableContentSprite = art.contentOn[i];
  upgrade.disableContentSprite = art.contentOff[i];
  upgrade.panelVisual = &Picture(n, art.buttonOff, true);
  upgrade.headLineText = &Label(n, "Title", kTop, {0, -50}, {190, 90}, "", 34);
  upgrade.contentVisual = &Picture(Place(n, "Content", kCentre, {0, 10}, {110, 110}).node(), art.contentOff[i]);
  upgrade.levelText = &Label(n, "Level", kCentre, {0, -62}, {190, 40}, "", 28);
  upgrade.moneyText = &Label(n, "Cost", kBottom, {0, 34}, {190, 50}, "", 36);
  upgrade.moneyText->SetSprites({art.coinOn});
  upgrade.moneyVisual = &Picture(Place(n, "MoneyIcon", {1.0f, 1.0f}, {-22, -22}, {36, 36}).node(), art.coinOn);
  upgrade.animator = &n.AddComponent<engine::Animator>();
  BindPress(n, &upgrade);
  return upgrade;
}

// What stands in the Merge slot while no merge is possible: the button's outline faded, its
// picture and what brings it ("3 alike", from the merge's count). A press on it wobbles it.
engine::Node& MergePlaceholder(engine::Node& slot, const SceneAssets& assets) {
  const ScreenArt& art = *assets.screen;
  engine::Node& n = Place(slot, "MergePlaceholder", kCentre, {0, 0}, kButtonSize).node();
  Picture(n, art.buttonOff, true).SetColor(kPlaceholderTint);
  Label(n, "Title", kTop, {0, -50}, {190, 90}, "Merge", 34, kPlaceholderText);
  Picture(Place(n, "Content", kCentre, {0, 10}, {110, 110}).node(),
          art.contentOff[static_cast<std::size_t>(UpgradeTypes::Merge)])
      .SetColor(kPlaceholderTint);
  Label(n, "Brings It", kBottom, {0, 40}, {190, 50}, std::to_string(assets.tuning->weld.mergeConditionCount) + " alike",
        34, kPlaceholderText);
  BindPress(n, nullptr);
  return n;
}

}  // namespace

// The upgrade panel along the bottom, hidden below the screen until a game starts: five
// fixed slots side by side, one a button in the order of the upgrade types (AddWelder,
// Merge, AddRoute, Sell, Income), so that no button ever moves under a finger. The Merge
// button shows only while a merge is possible; its slot shows a placeholder meanwhile.
void BuildUpgradePanel(engine::Node& canvas, const SceneAssets& assets) {
  engine::ui::RectTransform& panel = Place(canvas, "UpgradePanel", kBottom, {0, UpgradeManager::kHiddenY},
                                           {1080.0f, kPanelHeight});
  auto& manager = panel.node().AddComponent<UpgradeManager>();
  manager.canvas = &panel;
  for (UpgradeTypes type : kAllUpgradeTypes) {
    engine::Node& slot = Place(panel.node(), std::string(UpgradeTypesName(type)) + "Slot", kCentre, {0, 0},
                               kButtonSize).node();
    Upgrade& button = UpgradeButton(slot, assets, type);
    if (type != UpgradeTypes::Merge) continue;
    manager.mergeUpgradeObject = &button.node();
    auto& standIn = slot.AddComponent<SlotStandIn>();
    standIn.occupant = &button.node();
    standIn.standIn = &MergePlaceholder(slot, assets);
  }
  panel.node().AddComponent<engine::ui::HorizontalLayoutGroup>().SetSpacing(kButtonGap);
}

}  // namespace scene
