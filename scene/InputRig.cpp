#include "engine/render/ParticleEffect.h"
#include "game/input/InputController.h"
#include "game/input/InputSystemController.h"
#include "scene/SceneParts.h"

namespace scene {
namespace {

// A one-shot effect on the node: `count` particles born at once, living `lifetime` seconds.
engine::ParticleEffect& Burst(engine::Node& node, int count, float lifetime, const engine::ParticleEffect::Look& look) {
  auto& effect = node.AddComponent<engine::ParticleEffect>();
  effect.SetLooping(false);
  constexpr float kEmission = 0.05f;
  effect.SetDuration(kEmission);
  effect.SetRateOverTime(static_cast<float>(count) / kEmission);
  effect.SetStartLifetime(lifetime);
  effect.SetLook(look);
  return effect;
}

// What a tap on a crack shows at the touched point: a white-hot flash and a spray of sparks
// flying out toward the player and falling, big enough to see under a fingertip.
void TapBurst(engine::Node& hit) {
  // The node faces the camera (its forward is the world's -z), as the front of the tank does.
  hit.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  Burst(hit, 48, 0.9f,
        {.color = {1.0f, 0.88f, 0.45f, 1.0f}, .size = 0.2f, .speed = 3.5f, .spreadDegrees = 100.0f, .gravity = 1.0f});
  Burst(hit.CreateChild("Flash"), 12, 0.3f,
        {.color = {1.0f, 0.97f, 0.85f, 0.65f}, .size = 1.0f, .speed = 0.4f, .spreadDegrees = 180.0f});
}

}  // namespace

// The finger as the game reads it, and what taps and swipes do with it.
void BuildInput(engine::Scene& scene, engine::Node& boilerRotateParent) {
  engine::Node& input = scene.CreateRoot("Input");
  input.AddComponent<InputController>();
  auto& handling = input.AddComponent<InputSystemController>();
  handling.boilerRotateParent = &boilerRotateParent;
  engine::Node& hit = scene.CreateRoot("Tap Hit VFX");
  TapBurst(hit);
  handling.tapHitVFX = hit.GetComponent<engine::ParticleEffect>();
}

}  // namespace scene
