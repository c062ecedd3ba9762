#include <memory>

#include "engine/render/ParticleEffect.h"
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
// Money is credited from just above the brim, in front of the wall.
const engine::Vector3 kMoneySpawnPoint{0.0f, geometry::kBoilerHeight + 0.6f, -geometry::kBoilerRadius - 0.5f};
constexpr int kIndicatorCount = 30;

// A floating money text in the world: a label that drifts up and fades.
engine::Template TextIndicatorTemplate(std::shared_ptr<const engine::ui::Sprite> coin) {
  return [coin](engine::Node& parent) -> engine::Node& {
    engine::Node& node = parent.CreateChild("Text Indicator");
    auto& label = node.AddComponent<engine::ui::RichTextLabel>();
    label.SetFontSize(0.45f);
    label.SetSprites({coin});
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
