#include <string>

#include "game/flow/AudioManager.h"
#include "game/flow/FeedbackSettings.h"
#include "game/flow/SoundDesign.h"
#include "scene/SceneParts.h"

namespace scene {
namespace {

// Whether the sound design makes the sound as a loop (the water's).
bool Loops(const std::string& name) {
  for (const auto& [sound, recipe] : GameSounds()) {
    if (sound == name) return recipe.loop;
  }
  return false;
}

}  // namespace

// The player's sound and vibration switches, then one sound per clip of the art, each with
// the clip of its own name, looping when its recipe loops.
void BuildAudio(engine::Scene& scene, const SceneAssets& assets) {
  scene.CreateRoot("FeedbackSettings").AddComponent<FeedbackSettings>();
  auto& audio = scene.CreateRoot("AudioManager").AddComponent<AudioManager>();
  for (const auto& clip : assets.art->clips) {
    Sound sound;
    sound.name = clip->name();
    sound.clips = {clip};
    sound.loop = Loops(sound.name);
    audio.sounds.push_back(std::move(sound));
  }
}

}  // namespace scene
