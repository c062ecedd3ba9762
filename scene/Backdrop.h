#pragma once
#include "engine/core/Scene.h"
#include "scene/SceneArt.h"

namespace scene {

// The boiler room round the tank: a root of the room's models (SceneArt::room), on the
// backdrop layer, with no colliders.
void BuildBackdrop(engine::Scene& scene, const SceneArt& art);

}  // namespace scene
