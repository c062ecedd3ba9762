#include <array>
#include <memory>
#include <string>

#include "engine/render/Animator.h"
#include "engine/tween/ButtonSquash.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "game/economy/Upgrade.h"
#include "game/economy/UpgradeManager.h"
#include "scene/SceneParts.h"
#include "scene/ScreenLayout.h"

namespace scene {
namespace {

using engine::Vector2;
using namespace layout;

constexpr float kPanelHeight = 300.0f;
// The gap between neighbouring buttons: five of them span 1064 of the panel's 1080 units.
constexpr float kButtonGap = 16.0f;
const Vector2 kButtonSize{200.0f, 280.0f};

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

// One button: background, title, content picture, level, cost with the coin, and the
// press bound to the purchase, which squashes it. The panel's row places it.
Upgrade& UpgradeButton(engine::Node& panel, const SceneAssets& assets, UpgradeTypes type) {
  const ScreenArt& art = *assets.screen;
  const auto i = static_cast<std::size_t>(type);
  engine::Node& n = Place(panel, UpgradeTypesName(type), kCentre, {0, 0}, kButtonSize).node();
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
  engine::Ref<Upgrade> bound(&upgrade);
  n.AddComponent<engine::ui::Button>().onClick().AddListener([bound] {
    if (bound) bound->OnClickUpgrade();
  });
  n.AddComponent<engine::ButtonSquash>();
  return upgrade;
}

}  // namespace

// The upgrade panel along the bottom, hidden below the screen until a game starts. Its
// buttons stand in a centred row that closes up while the Merge button is hidden.
void BuildUpgradePanel(engine::Node& canvas, const SceneAssets& assets) {
  engine::ui::RectTransform& panel = Place(canvas, "UpgradePanel", kBottom, {0, UpgradeManager::kHiddenY},
                                           {1080.0f, kPanelHeight});
  auto& manager = panel.node().AddComponent<UpgradeManager>();
  manager.canvas = &panel;
  for (UpgradeTypes type : kAllUpgradeTypes) {
    Upgrade& button = UpgradeButton(panel.node(), assets, type);
    if (type == UpgradeTypes::Merge) manager.mergeUpgradeObject = &button.node();
  }
  panel.node().AddComponent<engine::ui::HorizontalLayoutGroup>().SetSpacing(kButtonGap);
}

}  // namespace scene
