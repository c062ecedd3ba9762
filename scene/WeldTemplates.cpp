#include <array>

#include "engine/core/Template.h"
#include "engine/path/PathCreator.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Trail.h"
#include "game/weld/Route.h"
#include "game/weld/Welder.h"
#include "scene/BoilerGeometry.h"
#include "scene/Layers.h"
#include "scene/SceneParts.h"

namespace scene {
namespace {

// From a welder to the wall it welds, along its cast, less a little.
constexpr float kWallGap = geometry::kRouteRadius - geometry::kBoilerRadius - 0.1f;

// A closed circle of anchors around the boiler's axis, a little outside its wall.
engine::BezierPath RouteCircle() {
  constexpr int kPoints = 16;
  return engine::BezierPath(engine::CircleAnchors(kPoints, geometry::kRouteRadius), true);
}

// A renderer of a shared mesh and material on a new child.
engine::MeshRenderer& Model(engine::Node& parent, const char* name, const std::shared_ptr<engine::Mesh>& mesh,
                            const std::shared_ptr<engine::Material>& material) {
  auto& renderer = parent.CreateChild(name).AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(mesh);
  renderer.SetSharedMaterial(material);
  return renderer;
}

// The machine drawn at this many times the welder's size; its rollers sit this far below
// its middle, and the rail with them.
constexpr float kMachineScale = 2.0f;
constexpr float kRailDrop = -0.24f;

// The boost streaks of levels 3, 4 and 5, lighter than their machines' colours.
constexpr std::array<engine::Vector4, 3> kTrailColors{{{0.55f, 0.75f, 1.0f, 0.6f},
                                                       {0.85f, 0.60f, 1.0f, 0.6f},
                                                       {1.0f, 0.90f, 0.45f, 0.65f}}};

engine::Template RouteTemplate(const char* name, const SceneArt& art) {
  auto rail = art.railMesh;
  auto brackets = art.railBracketsMesh;
  auto steel = art.railMaterial;
  return [name, rail, brackets, steel](engine::Node& parent) -> engine::Node& {
    engine::Node& node = parent.CreateChild(name);
    auto& route = node.AddComponent<Route>();
    route.path = &node.AddComponent<engine::PathCreator>(RouteCircle());
    route.welderHolder = &node.CreateChild("Welder Holder");
    Model(node, "Rail", rail, steel).node().SetLocalPosition({0.0f, kRailDrop, 0.0f});
    Model(node, "Rail Brackets", brackets, steel).node().SetLocalPosition({0.0f, kRailDrop, 0.0f});
    return node;
  };
}

}  // namespace

engine::Template BaseRouteTemplate(const SceneArt& art) { return RouteTemplate("Base Route", art); }
engine::Template ExtraRouteTemplate(const SceneArt& art) { return RouteTemplate("Extra Route", art); }

// A welder of one merge level: bigger and brighter with each level, a trail from level 3.
engine::Template WelderTemplate(const SceneAssets& assets, int level) {
  auto art = assets.art;
  return [art, level](engine::Node& parent) -> engine::Node& {
    engine::Node& node = parent.CreateChild("Welder Lv" + std::to_string(level));
    node.SetLayer(layers::kWelder);
    auto& welder = node.AddComponent<Welder>();
    engine::Node& model = node.CreateChild("Model");
    const float size = 0.28f + 0.07f * static_cast<float>(level);
    model.SetLocalScale({size, size, size});
    // A welding machine: its case in the level's colour, its torch and rollers in dark steel,
    // drawn larger than the welder's collider so that it reads from the camera.
    // The model grows with the level and the machine a little less, so that a level-5 machine
    // is about 1.4 times a level-1 one and the routes' machines, stacked close round the
    // tank, overlap little.
    engine::Node& machine = model.CreateChild("Machine");
    machine.SetLocalScale(engine::Vector3(kMachineScale * (1.05f - 0.06f * static_cast<float>(level))));
    // The case on the machine's own node: the pools hold hundreds of welders, and every node
    // is paid for at start-up.
    auto& body = machine.AddComponent<engine::MeshRenderer>();
    body.SetMesh(art->welderCaseMesh);
    body.SetSharedMaterial(art->welderMaterials[static_cast<std::size_t>(level - 1)]);
    Model(machine, "Torch", art->welderTorchMesh, art->torchMaterial);
    welder.modelParent = &model;
    welder.welderModelAnimator = &model.AddComponent<engine::Animator>();
    node.AddComponent<engine::SphereCollider>(engine::Vector3(0.0f), size * 0.5f);

    // The welding cast looks from the welder at the wall: the route runs counter-clockwise
    // seen from above, so the boiler lies to the welder's left.
    engine::Node& rayPoint = node.CreateChild("Ray Point");
    rayPoint.SetLocalEulerAngles({0.0f, -90.0f, 0.0f});
    welder.rayPoint = &rayPoint;
    // The looks sit where the cast meets the wall: a shower of sparks thrown back out and
    // up from it, tiny, fast and short-lived, falling hard, over a hot white glow.
    engine::Node& sparks = rayPoint.CreateChild("Welder VFX");
    sparks.SetLocalPosition({0.0f, 0.0f, kWallGap});
    sparks.SetLocalEulerAngles({-30.0f, 180.0f, 0.0f});
    auto& sparkEffect = sparks.AddComponent<engine::ParticleEffect>();
    sparkEffect.SetLooping(true);
    sparkEffect.SetStartLifetime(0.4f);
    sparkEffect.SetRateOverTime(150.0f);
    sparkEffect.SetLook({.color = {1.0f, 0.93f, 0.62f, 1.0f},
        .size = 0.055f, .speed = 4.2f, .spreadDegrees = 62.0f, .gravity = 1.6f});
    welder.welderVFX = &sparkEffect;
    engine::Node& hit = rayPoint.CreateChild("Welder Hit VFX");
    hit.SetLocalPosition({0.0f, 0.0f, kWallGap});
    auto& hitEffect = hit.AddComponent<engine::ParticleEffect>();
    hitEffect.SetLooping(true);
    hitEffect.SetStartLifetime(0.5f);
    hitEffect.SetRateOverTime(24.0f);
    hitEffect.SetLook({.color = {1.0f, 0.95f, 0.8f, 0.55f},
        .size = 0.32f, .speed = 0.05f, .spreadDegrees = 180.0f, .gravity = 0.0f});
    welder.welderHitVFX = &hitEffect;
    // Boosted by the player's presses, a welder of level 3 up leaves a streak of its colour.
    if (level >= 3) {
      auto& trail = node.AddComponent<engine::Trail>();
      trail.SetTime(0.5f);
      trail.SetWidth(size * 0.9f);
      trail.SetColor(kTrailColors[static_cast<std::size_t>(level - 3)]);
      welder.speedMultiplierTrail = &trail;
    }
    return node;
  };
}

}  // namespace scene
