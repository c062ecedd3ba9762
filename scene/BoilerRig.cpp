#include "engine/physics/BoxCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/boiler/BoilerSystemController.h"
#include "game/weld/WeldSystemController.h"
#include "scene/BoilerGeometry.h"
#include "scene/Layers.h"
#include "scene/SceneParts.h"
#include "scene/WaterSurface.h"

namespace scene {
namespace {

engine::ParticleEffect& Effect(engine::Node& node, bool looping, float duration, float rate) {
  auto& effect = node.AddComponent<engine::ParticleEffect>();
  effect.SetLooping(looping);
  effect.SetDuration(duration);
  effect.SetRateOverTime(rate);
  return effect;
}

}  // namespace

engine::Node& BuildBoiler(engine::Scene& scene, const SceneAssets& assets, WeldSystemController& weldSystem) {
  using geometry::kBoilerHeight;
  using geometry::kBoilerRadius;
  engine::Node& boiler = scene.CreateRoot("Boiler");
  auto& controller = boiler.AddComponent<BoilerSystemController>();
  controller.boilerSystemData = std::shared_ptr<const BoilerSystemDataSO>(assets.tuning, &assets.tuning->boiler);
  controller.weldSystemController = &weldSystem;

  // Swipes turn this node; the cracks live under it, so they turn with the tank.
  engine::Node& rotateParent = boiler.CreateChild("Boiler Rotate Parent");
  engine::Node& body = rotateParent.CreateChild("Boiler Body");
  auto& bodyRenderer = body.AddComponent<engine::MeshRenderer>();
  bodyRenderer.SetMesh(assets.art->boilerMesh);
  bodyRenderer.SetSharedMaterial(assets.art->boilerMaterial);
  controller.cracksHolder = &rotateParent.CreateChild("Cracks Holder");
  controller.cracksHolder->SetLocalPosition({0.0f, geometry::kCracksFloor, 0.0f});

  // The water volume: a slab on the floor whose Y scale 1..100 reaches the brim.
  engine::Node& water = boiler.CreateChild("Water Volume");
  water.SetLayer(layers::kWater);
  const float inner = 2.0f * kBoilerRadius * 0.98f;
  auto& volume = water.AddComponent<engine::BoxCollider>(engine::Vector3(0.0f, geometry::kWaterSlab / 2.0f, 0.0f),
                                                          engine::Vector3(inner, geometry::kWaterSlab, inner));
  volume.SetIsTrigger(true);
  controller.boilerColliderTransform = &water;
  controller.boilerCollider = &volume;

  engine::Node& fill = boiler.CreateChild("Water Fill");
  auto& fillRenderer = fill.AddComponent<engine::SkinnedMeshRenderer>();
  fillRenderer.SetMesh(assets.art->waterMesh);
  fillRenderer.SetSharedMaterial(assets.art->waterMaterial);
  controller.boilerFillSmRenderer = &fillRenderer;
  fill.AddComponent<WaterSurface>().water = &fillRenderer;

  engine::Node& waterfall = boiler.CreateChild("Up Waterfall");
  waterfall.SetLocalPosition({0.0f, kBoilerHeight + 0.5f, 0.0f});
  controller.upWaterfallLoopVFX = &Effect(waterfall, true, 1.0f, 110.0f);
  // A thick stream pouring down out of the feed pipe's spout into the tank; its drops live
  // long enough to reach the floor of an empty tank.
  waterfall.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  controller.upWaterfallLoopVFX->SetStartLifetime(1.1f);
  controller.upWaterfallLoopVFX->SetLook({.color = {0.55f, 0.80f, 1.0f, 0.85f},
      .size = 0.26f, .speed = 2.2f, .spreadDegrees = 5.0f, .gravity = 0.9f});

  engine::Node& fountain = boiler.CreateChild("Sell Fountain");
  fountain.SetLocalPosition({0.0f, kBoilerHeight, 0.0f});
  controller.sellFountainAnimator = &fountain.AddComponent<engine::Animator>();
  engine::Node& fountainWater = fountain.CreateChild("Fountain Water");
  controller.sellFountainWaterVFX = &Effect(fountainWater, false, 1.0f, 320.0f);
  // A tall jet of water thrown up out of the tank, falling back around it to the floor.
  fountainWater.SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  controller.sellFountainWaterVFX->SetStartLifetime(2.4f);
  controller.sellFountainWaterVFX->SetLook({.color = {0.62f, 0.86f, 1.0f, 0.9f},
      .size = 0.34f, .speed = 8.5f, .spreadDegrees = 16.0f, .gravity = 1.0f});
  return rotateParent;
}

}  // namespace scene
