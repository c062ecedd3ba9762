#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/boiler/Crack.h"
#include "game/boiler/Weld.h"
#include "game/pools/PoolableParticle.h"
#include "scene/BoilerGeometry.h"
#include "scene/CrackLook.h"
#include "scene/Layers.h"
#include "scene/SceneParts.h"

namespace scene {
namespace {

// A water jet out of the wall, toward the camera and down, falling as it goes: it leaves
// the crack's outline on the screen at once, so that it never hides the crack.
engine::ParticleEffect& Spray(engine::Node& parent, const char* name, const engine::Vector3& at,
                              const engine::ParticleEffect::Look& look) {
  engine::Node& node = parent.CreateChild(name);
  node.SetLocalPosition(at);
  node.SetLocalEulerAngles({20.0f, 180.0f, 0.0f});
  auto& effect = node.AddComponent<engine::ParticleEffect>();
  effect.SetLooping(true);
  // Drops live long enough to fall clear of the wall, not to drizzle below the tank.
  effect.SetStartLifetime(1.2f);
  effect.SetLook(look);
  return effect;
}

// The leak reads over the blue water: a thick near-white jet arcing out of the crack and
// falling, with finer, brighter drops spraying round it.
const engine::ParticleEffect::Look kSplash{
    .color = {0.86f, 0.95f, 1.0f, 1.0f}, .size = 0.42f, .speed = 1.6f, .spreadDegrees = 8.0f, .gravity = 0.9f};
const engine::ParticleEffect::Look kSplashExtra{
    .color = {1.0f, 1.0f, 1.0f, 0.95f}, .size = 0.18f, .speed = 2.4f, .spreadDegrees = 24.0f, .gravity = 1.1f};

// Marks a crack usually gathers in its life, at most (two half-hour games saw up to 20).
constexpr std::size_t kWeldsOnACrack = 32;
// How far apart a crack's rim, split and core are, toward the camera.
constexpr float kLayerGap = 0.004f;

}  // namespace

// A crack: its node sits on the boiler's axis and its looks on the wall in front of it, so
// turning the node about the holder's axis moves the crack around the wall.
engine::Template CrackTemplate(const SceneAssets& assets) {
  auto art = assets.art;
  return [art, next = std::size_t{0}](engine::Node& parent) mutable -> engine::Node& {
    engine::Node& node = parent.CreateChild("Crack");
    auto& crack = node.AddComponent<Crack>();
    engine::Node& look = node.CreateChild("Crack Look");
    look.SetLocalPosition(geometry::kCrackOnWall);
    look.SetLayer(layers::kCrack);
    crack.mainCollider = &look.AddComponent<engine::BoxCollider>(engine::Vector3(0.0f), engine::Vector3(0.9f, 0.9f, 0.3f));

    // A jagged split across the wall; the vertical kind is the same split stood on end. The
    // shape goes round the pool's cracks, so neighbours differ. Each split has a glowing rim
    // behind it, which reads over the water and the steel alike, and a dark core along its
    // middle in front; the crack's level sizes all three and its hit points close them
    // (CrackLook). The split sits a hair off the wall, so that its rim is not inside it.
    const SceneArt::CrackShape& shape = art->crackShapes[next++ % art->crackShapes.size()];
    auto& crackLook = node.AddComponent<CrackLook>();
    crackLook.crack = &crack;
    for (std::size_t i = 0; i < art->crackCoreMaterials.size() && i < crackLook.coreMaterials.size(); ++i) {
      crackLook.coreMaterials[i] = art->crackCoreMaterials[i];
    }
    crackLook.rimOpen = art->crackRimOpen;
    crackLook.rimClosing = art->crackRimClosing;
    const auto layer = [](engine::Node& parent, const char* name, float z, const std::shared_ptr<engine::Mesh>& mesh,
                          const std::shared_ptr<engine::Material>& material) -> engine::MeshRenderer& {
      engine::Node& child = parent.CreateChild(name);
      child.SetLocalPosition({0.0f, 0.0f, z});
      auto& renderer = child.AddComponent<engine::MeshRenderer>();
      renderer.SetMesh(mesh);
      renderer.SetSharedMaterial(material);
      return renderer;
    };
    const auto split = [&](std::size_t at, const char* name,
                           const std::shared_ptr<engine::Material>& material) -> engine::MeshRenderer& {
      engine::MeshRenderer& renderer = layer(look, name, -kLayerGap, shape.split, material);
      engine::Node& splitNode = renderer.node();
      splitNode.SetLocalScale({CrackLook::kLength, CrackLook::kWidth, 1.0f});
      crackLook.rims[at] = &layer(splitNode, "Rim", kLayerGap, shape.rim, art->crackRimOpen);
      crackLook.cores[at] = &layer(splitNode, "Core", -kLayerGap, shape.core, art->crackCoreMaterials.front());
      crackLook.splits[at] = &splitNode;
      return renderer;
    };
    crack.crackMRenderer = &split(0, "Crack Horizontal", art->crackMaterials.front());
    crack.crackVerticalMRenderer = &split(1, "Crack Vertical", art->crackVerticalMaterial);
    crack.crackHorizontal = &crack.crackMRenderer->node();
    crack.crackVertical = &crack.crackVerticalMRenderer->node();
    crack.crackVertical->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});

    // The water ray starts just inside the wall and looks in, toward the water volume.
    engine::Node& rayPoint = look.CreateChild("Ray Point");
    rayPoint.SetLocalPosition({0.0f, 0.0f, 0.05f});
    crack.rayPoint = &rayPoint;
    engine::Node& weldHolder = look.CreateChild("Weld Holder");
    weldHolder.SetLocalPosition({0.0f, 0.0f, -0.02f});
    weldHolder.ReserveChildren(kWeldsOnACrack);
    crack.weldHolder = &weldHolder;
    crack.waterSplashVFX = &Spray(look, "Water Splash", {0.0f, -0.12f, -0.05f}, kSplash);
    crack.waterSplashExtraVFX = &Spray(look, "Water Splash Extra", {0.0f, -0.14f, -0.05f}, kSplashExtra);
    return node;
  };
}

// A weld mark: a small glowing bead with a sphere collider.
engine::Template WeldTemplate(const SceneAssets& assets) {
  auto art = assets.art;
  return [art](engine::Node& parent) -> engine::Node& {
    engine::Node& node = parent.CreateChild("Weld");
    node.SetLayer(layers::kWeld);
    auto& weld = node.AddComponent<Weld>();
    weld.mainCollider = &node.AddComponent<engine::SphereCollider>(engine::Vector3(0.0f), 0.05f);
    // The content node is scaled by the weld itself (and back to 1 when parked); the bead's
    // own size is in its mesh, so that each of the pool's marks is a node fewer.
    engine::Node& content = node.CreateChild("Content");
    weld.contentParent = &content;
    weld.weldMRenderer = &content.AddComponent<engine::MeshRenderer>();
    weld.weldMRenderer->SetMesh(art->weldBeadMesh);
    weld.weldMRenderer->SetSharedMaterial(art->weldHotMaterial);
    return node;
  };
}

// The money burst played where money is earned.
engine::Template MoneyBurstTemplate() {
  return [](engine::Node& parent) -> engine::Node& {
    engine::Node& node = parent.CreateChild("Money Burst");
    auto& effect = node.AddComponent<engine::ParticleEffect>();
    effect.SetLooping(false);
    effect.SetDuration(0.6f);
    effect.SetStartLifetime(0.4f);
    // Gold sparkles flying every way.
    effect.SetLook({.color = {1.0f, 0.84f, 0.3f, 0.95f},
        .size = 0.12f, .speed = 1.6f, .spreadDegrees = 180.0f, .gravity = 0.3f});
    auto& particle = node.AddComponent<PoolableParticle>();
    particle.mainParticle = &effect;
    return node;
  };
}

}  // namespace scene
