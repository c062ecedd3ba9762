/*
 * Builds the kit demo's screen as a tree of nodes under one canvas: a filled main panel with the
 * money panel and the help line, and next to it the upgrade panel. The upgrade sample component is
 * created before that panel, because each button keeps a reference to it as the receiver of its
 * purchases. The buttons come from a constant table and each holds its own copy of a record, so
 * purchases change the copy and leave the table as it was. Value and cost labels start empty until
 * the button fills them.
 */
#include "scene/kit/KitScreen.h"

#include <array>

#include "engine/core/Node.h"
#include "engine/tween/ButtonSquash.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "game/economy/UpgradeManager.h"
#include "game/economy/samples/upgrades/PlayerSample.h"
#include "scene/Layers.h"
#include "scene/ScreenLayout.h"
#include "scene/kit/SampleUpgradeButton.h"

namespace scene::kit {
namespace {

using engine::Vector2;
using namespace layout;

constexpr float kPanelHeight = 300.0f;
const Vector2 kButtonSize{300.0f, 280.0f};

// One of the demo's upgrade records and how a purchase moves it on.
struct SampleUpgrade {
  UpgradeData record;
  float valueStep;
  int costStep;
};

// A purchase adds both steps to the record: POWER goes from value 1 at cost 100 to value 2 at cost
// 150, INCOME from 1 at 200 to 1.25 at 300.
const std::array<SampleUpgrade, 3> kSampleUpgrades{{
    {{"POWER", 1.0f, 100}, 1.0f, 50},
    {{"SPEED", 1.0f, 150}, 0.5f, 75},
    {{"INCOME", 1.0f, 200}, 0.25f, 100},
}};

void SampleButton(engine::Node& panel, const ScreenArt& art, const SampleUpgrade& upgrade,
                  UpgradeSystem::PlayerSample& sample) {
  engine::Node& n = Place(panel, upgrade.record.title, kCentre, {0, 0}, kButtonSize).node();
  auto& button = n.AddComponent<SampleUpgradeButton>();
  button.record = upgrade.record;
  button.valueStep = upgrade.valueStep;
  button.costStep = upgrade.costStep;
  button.receiver = &sample;
  button.enableSprite = art.buttonOn;
  button.disableSprite = art.buttonOff;
  button.panelVisual = &Picture(n, art.buttonOff, true);
  Label(n, "Title", kTop, {0, -50}, {280, 70}, upgrade.record.title, 44);
  button.valueText = &Label(n, "Value", kCentre, {0, 5}, {280, 90}, "", 72);
  button.costText = &Label(n, "Cost", kBottom, {0, 40}, {280, 56}, "", 40);
  // The coin becomes the label's sprite 0, the index that the button's cost text names in its
  // sprite tag.
  button.costText->SetSprites({art.coinOn});
  // The listener keeps a Ref and tests it before the call, so a click does nothing once the Ref is
  // empty.
  engine::Ref<SampleUpgradeButton> bound(&button);
  n.AddComponent<engine::ui::Button>().onClick().AddListener([bound] {
    if (bound) bound->Buy();
  });
  n.AddComponent<engine::ButtonSquash>();
}

// The panel the upgrade sample slides in, hidden below the screen until it does.
void SampleUpgradePanel(engine::Node& canvas, const ScreenArt& art, UpgradeSystem::PlayerSample& sample) {
  engine::ui::RectTransform& panel =
      Place(canvas, "UpgradePanel", kBottom, {0, UpgradeManager::kHiddenY}, {1080.0f, kPanelHeight});
  panel.node().AddComponent<UpgradeManager>().canvas = &panel;
  for (const SampleUpgrade& upgrade : kSampleUpgrades) SampleButton(panel.node(), art, upgrade, sample);
  // Three buttons of 300 and two gaps of 40 take 980 of the panel's 1080 width.
  panel.node().AddComponent<engine::ui::HorizontalLayoutGroup>().SetSpacing(40.0f);
}

}  // namespace

void BuildKitScreen(engine::Scene& scene, const SceneAssets& assets) {
  const ScreenArt& art = *assets.screen;
  engine::Node& canvasNode = scene.CreateRoot("Canvas");
  canvasNode.SetLayer(layers::kUI);
  auto& canvas = canvasNode.AddComponent<engine::ui::Canvas>();
  canvas.SetScreenMatchMode(engine::ui::Canvas::ScreenMatchMode::Expand);
  engine::Node& main = Fill(canvasNode, "MainPanel").node();
  BuildMoneyPanel(scene, main, canvas, art);
  // Above the upgrade panel, over the grass below the runner.
  engine::Node& help = Place(main, "Help", kBottom, {0, 480}, {1000, 140}).node();
  Picture(help, art.panel);
  Label(help, "Text", kCentre, {0, 0}, {960, 130}, kHelpText, 44);
  auto& sample = scene.CreateRoot("Upgrade Sample").AddComponent<UpgradeSystem::PlayerSample>();
  SampleUpgradePanel(canvasNode, art, sample);
}

}  // namespace scene::kit
