#pragma once
#include <memory>

#include "engine/core/Scene.h"
#include "game/data/TuningLoader.h"
#include "scene/SceneArt.h"

// The builders of the boiler scene's parts, each adding its roots to the scene.
namespace scene {

// What every part builder reads: the tuning records (with the scene's materials and
// templates filled in) and the art.
struct SceneAssets {
  std::shared_ptr<const TuningSet> tuning;
  std::shared_ptr<const SceneArt> art;
};

void BuildCameraRig(engine::Scene& scene, const SceneAssets& assets);
void BuildAudio(engine::Scene& scene, const SceneAssets& assets);

}  // namespace scene
