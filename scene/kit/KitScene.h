#pragma once
#include <memory>
#include <string>

#include "game/data/TuningLoader.h"

namespace engine {
class SceneManager;
}

namespace scene {

inline constexpr const char* kKitSceneName = "kit";

// The template kit's demo scene: a road of chained generated pieces, a runner that follows
// it and is steered by dragging, a ragdoll that a tap throws open, a pile of crates that a
// tap blows apart, a turning object with a part that keeps upright, the camera following
// the runner, and the money and upgrade samples over the screen's money and upgrade panels.
void RegisterKitScene(engine::SceneManager& scenes, std::shared_ptr<const TuningSet> tuning);

}  // namespace scene
