#pragma once
#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "game/data/TuningLoader.h"
#include "scene/SceneArt.h"
#include "scene/ScreenArt.h"

// The builders of the boiler scene's parts, each adding its roots to the scene.
class WeldSystemController;
namespace engine::ui {
class Canvas;
}

namespace scene {

// What every part builder reads: the tuning records (with the scene's materials and
// templates filled in) and the art.
struct SceneAssets {
  std::shared_ptr<const TuningSet> tuning;
  std::shared_ptr<const SceneArt> art;
  std::shared_ptr<const ScreenArt> screen;
};

void BuildCameraRig(engine::Scene& scene, const SceneAssets& assets);
void BuildAudio(engine::Scene& scene, const SceneAssets& assets);
// The boiler with its water, and the node that swipes turn; returns that node.
engine::Node& BuildBoiler(engine::Scene& scene, const SceneAssets& assets, WeldSystemController& weldSystem);
WeldSystemController& BuildWeldSystem(engine::Scene& scene, const SceneAssets& assets);
void BuildInput(engine::Scene& scene, engine::Node& boilerRotateParent);
void BuildPools(engine::Scene& scene, const SceneAssets& assets);
// The canvas: money panel, level label, upgrade panel, start/win/lose panels, tutorials,
// with the money, upgrade and user-interface managers.
void BuildScreen(engine::Scene& scene, const SceneAssets& assets);
void BuildUpgradePanel(engine::Node& canvas, const SceneAssets& assets);
// The money panel at the top of `parent`, with the money manager on a root of its own.
void BuildMoneyPanel(engine::Scene& scene, engine::Node& parent, engine::ui::Canvas& canvas, const ScreenArt& art);
// The money system with its spawn point, its upgrade effect and the floating texts.
void BuildEconomy(engine::Scene& scene, const SceneAssets& assets, WeldSystemController& weldSystem);

// Templates of pooled objects.
engine::Template CrackTemplate(const SceneAssets& assets);
engine::Template WeldTemplate(const SceneAssets& assets);
engine::Template MoneyBurstTemplate();
engine::Template BaseRouteTemplate(const SceneArt& art);
engine::Template ExtraRouteTemplate(const SceneArt& art);
engine::Template WelderTemplate(const SceneAssets& assets, int level);

// The tuning set with the scene's materials filled in.
std::shared_ptr<const TuningSet> WithSceneReferences(const TuningSet& tuning, const SceneArt& art);

}  // namespace scene
