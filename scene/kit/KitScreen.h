#pragma once
#include "engine/core/Scene.h"
#include "scene/SceneParts.h"

namespace scene::kit {

// The lines of the demo's help, above the upgrade panel.
inline constexpr const char* kHelpText = "Drag to run and steer<br>Tap the figure or the crates to throw them";

// The demo's screen: the money panel (the money sample's counter), the help line, and the
// upgrade sample's panel along the bottom with a button for each of the demo's own upgrade
// records ("POWER", "SPEED", "INCOME"), which the upgrade sample takes.
void BuildKitScreen(engine::Scene& scene, const SceneAssets& assets);

}  // namespace scene::kit
