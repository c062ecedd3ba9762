#include <memory>
#include <vector>

#include "engine/core/Template.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/LabelShadow.h"
#include "engine/ui/RichTextLabel.h"
#include "game/economy/MoneySystemController.h"
#include "game/pools/TextIndicatorPoolManager.h"
#include "game/weld/WeldSystemController.h"
#include "scene/BoilerGeometry.h"
#include "scene/SceneParts.h"

namespace scene {
namespace {

// The controller's floating texts stand at its local z 5; with the controller this far in
// front of the tank they float between the wall and the camera.
const engine::Vector3 kControllerPosition{0.0f, 0.0f, -2.0f * geometry::kBoilerRadius - 5.0f + 2.0f};
// Money is credited from the top of the tank, in front of the wall: two units under the
// brim, so that the floating texts, rising about two units before they fade, stay clear of
// the screen's top edge and end under the money panel.
const engine::Vector3 kMoneySpawnPoint{0.0f, geometry::kBoilerHeight - 2.0f, -geometry::kBoilerRadius - 0.5f};
constexpr int kIndicatorCount = 30;

// The floating texts' outline: dark copies a little off the text on four sides, drawn
// before it (earlier siblings), so that gold and green read over the bright tank.
constexpr float kOutlineOffset = 0.022f;
const engine::Vector4 kOutlineColour{0.05f, 0.04f, 0.02f, 0.9f};
constexpr float kIndicatorFontSize = 0.5f;

// The copies are made first, so that the text itself comes last among the children.
std::vector<engine::ui::LabelShadow*> OutlineCopies(engine::Node& indicator,
                                                   const std::shared_ptr<const engine::ui::Sprite>& coin) {
  constexpr float d = kOutlineOffset;
  std::vector<engine::ui::LabelShadow*> copies;
  for (const engine::Vector3 offset : {engine::Vector3(-d, -d, 0), engine::Vector3(d, -d, 0), engine::Vector3(-d, d, 0),
                                       engine::Vector3(d, d, 0)}) {
    engine::Node& copy = indicator.CreateChild("Outline");
    copy.SetLocalPosition(offset);
    copy.AddComponent<engine::ui::RichTextLabel>().SetSprites({coin});
    auto& shadow = copy.AddComponent<engine::ui::LabelShadow>();
    shadow.colour = kOutlineColour;
    copies.push_back(&shadow);
  }
  return copies;
}

// A floating money text in the world: a label with a dark outline that drifts up and fades.
engine::Template TextIndicatorTemplate(std::shared_ptr<const engine::ui::Sprite> coin) {
  return [coin](engine::Node& parent) -> engine::Node& {
    engine::Node& node = parent.CreateChild("Text Indicator");
    const std::vector<engine::ui::LabelShadow*> outline = OutlineCopies(node, coin);
    auto& label = node.CreateChild("Value").AddComponent<engine::ui::RichTextLabel>();
    label.SetFontSize(kIndicatorFontSize);
    label.SetSprites({coin});
    for (engine::ui::LabelShadow* copy : outline) copy->source = &label;
    auto& indicator = node.AddComponent<VornUtils::TextIndicator>();
    indicator.upwardSpeed = 1.2f;
    indicator.valueText = &label;
    indicator.colors = {{1.0f, 0.9f, 0.35f, 1.0f}, {0.45f, 1.0f, 0.45f, 1.0f}, {1.0f, 0.4f, 0.35f, 1.0f},
                        {1.0f, 0.8f, 0.2f, 1.0f}, {1.0f, 0.5f, 0.1f, 1.0f}};
    return node;
  };
}

}  // namespace

void BuildEconomy(engine::Scene& scene, const SceneAssets& assets, WeldSystemController& weldSystem) {
  engine::Node& texts = scene.CreateRoot("TextIndicatorPoolManager");
  auto& pool = texts.AddComponent<VornUtils::TextIndicatorPoolManager>();
  pool.poolCount = kIndicatorCount;
  pool.poolHolder = &texts.CreateChild("Pooled Texts");
  pool.poolerTemplate = TextIndicatorTemplate(assets.screen->coinOn);

  engine::Node& node = scene.CreateRoot("MoneySystemController");
  node.SetLocalPosition(kControllerPosition);
  auto& controller = node.AddComponent<MoneySystemController>();
  engine::Node& spawn = scene.CreateRoot("Money Spawn Point");
  spawn.SetLocalPosition(kMoneySpawnPoint);
  controller.moneyVFXSpawnPoint = &spawn;
  engine::Node& vfx = spawn.CreateChild("Upgrade VFX");
  auto& effect = vfx.AddComponent<engine::ParticleEffect>();
  effect.SetLooping(false);
  effect.SetDuration(0.8f);
  effect.SetStartLifetime(0.6f);
  // A ring of gold sparkles bursting above the tank.
  effect.SetLook({.color = {1.0f, 0.86f, 0.35f, 0.95f},
      .size = 0.2f, .speed = 2.4f, .spreadDegrees = 180.0f, .gravity = 0.4f});
  controller.upgradeVFX = &effect;
  controller.weldSystemController = &weldSystem;
}

}  // namespace scene
