#include "game/flow/AudioManager.h"
#include "scene/SceneParts.h"

namespace scene {

// One sound per clip of the art, each with the clip of its own name.
void BuildAudio(engine::Scene& scene, const SceneAssets& assets) {
  auto& audio = scene.CreateRoot("AudioManager").AddComponent<AudioManager>();
  for (const auto& clip : assets.art->clips) {
    Sound sound;
    sound.name = clip->name();
    sound.clips = {clip};
    audio.sounds.push_back(std::move(sound));
  }
}

}  // namespace scene
