#include "engine/render/ParticleEffect.h"
#include "game/input/InputController.h"
#include "game/input/InputSystemController.h"
#include "scene/SceneParts.h"

namespace scene {

// The finger as the game reads it, and what taps and swipes do with it.
void BuildInput(engine::Scene& scene, engine::Node& boilerRotateParent) {
  engine::Node& input = scene.CreateRoot("Input");
  input.AddComponent<InputController>();
  auto& handling = input.AddComponent<InputSystemController>();
  handling.boilerRotateParent = &boilerRotateParent;
  engine::Node& hit = scene.CreateRoot("Tap Hit VFX");
  auto& effect = hit.AddComponent<engine::ParticleEffect>();
  effect.SetLooping(false);
  effect.SetDuration(0.3f);
  handling.tapHitVFX = &effect;
}

}  // namespace scene
