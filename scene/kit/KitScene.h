#pragma once
#include <memory>
#include <string>

#include "game/data/TuningLoader.h"

namespace engine {
class SceneManager;
}

namespace scene {

inline constexpr const char* kKitSceneName = "kit";

// The template kit's demo scene: a road of chained generated pieces, a runner that runs
// along it while a finger is down and is steered by dragging, a ragdoll that a tap throws
// open and a pile of crates that a tap blows apart beside the road, a turning object with a
// part that keeps upright, the camera following the runner, the money sample's counter, a
// help line and the upgrade sample's panel (see KitScreen.h).
void RegisterKitScene(engine::SceneManager& scenes, std::shared_ptr<const TuningSet> tuning);

}  // namespace scene
