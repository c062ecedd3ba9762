/*
 * Registers a build function for the boiler scene and finds and loads the tuning records it runs
 * on. Art and tuning are prepared once, at registration, and the function keeps shared copies of
 * them, so each build of the scene draws on the same assets. The build steps then run in a fixed
 * order, since later ones take references to nodes and components made by earlier ones.
 */
#include "scene/BoilerScene.h"

#include <filesystem>
#include <system_error>

#include "game/data/DataManager.h"
#include "game/data/DebugHelper.h"
#include "game/flow/GameController.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelOperator.h"
#include "game/flow/StateManager.h"
#include "scene/Backdrop.h"
#include "scene/Layers.h"
#include "scene/SceneParts.h"

namespace scene {
namespace {

// Points at one record inside the set while sharing ownership of the whole set, so nothing is
// copied and the set lives as long as any record handed out. The member must belong to that same
// set.
template <class T>
std::shared_ptr<const T> Share(const std::shared_ptr<const TuningSet>& set, const T& member) {
  return std::shared_ptr<const T>(set, &member);
}

void BuildManagers(engine::Scene& scene, const std::shared_ptr<const TuningSet>& tuning) {
  engine::Node& managers = scene.CreateRoot("Managers");
  managers.AddComponent<GameManager>();
  managers.AddComponent<StateManager>();
  managers.AddComponent<GameController>();

  engine::Node& data = scene.CreateRoot("DataManager");
  auto& dataManager = data.AddComponent<DataManager>();
  dataManager.moneySystemData = Share(tuning, tuning->money);
  dataManager.weldSystemData = Share(tuning, tuning->weld);
  dataManager.boilerSystemData = Share(tuning, tuning->boiler);
  dataManager.inputData = Share(tuning, tuning->input);
  managers.AddComponent<DebugHelper>().dataManager = &dataManager;
}

// Three levels; the level manager activates the one of the stored index.
void BuildLevels(engine::Scene& scene) {
  engine::Node& levelsRoot = scene.CreateRoot("Levels");
  engine::Node& levelManagerNode = scene.CreateRoot("LevelManager");
  auto& levelManager = levelManagerNode.AddComponent<LevelManager>();
  // Levels are appended in index order, so index 0 is "Level 1" and index 2 is "Level 3".
  for (int i = 0; i < kLevelCount; ++i) {
    engine::Node& level = levelsRoot.CreateChild("Level " + std::to_string(i + 1));
    levelManager.levels.emplace_back(&level.AddComponent<LevelOperator>());
  }
}

}  // namespace

void RegisterBoilerScene(engine::SceneManager& scenes, std::shared_ptr<const TuningSet> tuning) {
  auto art = MakeSceneArt();
  // The tuning is dereferenced here, so a null result from a failed load must be caught before
  // registering.
  SceneAssets assets{WithSceneReferences(*tuning, *art), art, MakeScreenArt()};
  scenes.Register(kBoilerSceneName, [assets](engine::Scene& scene) {
    layers::NameLayers();
    BuildManagers(scene, assets.tuning);
    BuildLevels(scene);
    BuildCameraRig(scene, assets);
    BuildBackdrop(scene, *assets.art);
    BuildAudio(scene, assets);
    BuildPools(scene, assets);
    // The boiler and the economy both need the weld system, and input needs the boiler's turning
    // node, so this order must hold.
    WeldSystemController& weldSystem = BuildWeldSystem(scene, assets);
    engine::Node& boilerRotateParent = BuildBoiler(scene, assets, weldSystem);
    BuildInput(scene, boilerRotateParent);
    BuildScreen(scene, assets);
    BuildEconomy(scene, assets, weldSystem);
  });
}

std::shared_ptr<const TuningSet> LoadSceneTuning(std::string& error) { return LoadTuningFrom(TuningDirectory(), error); }

std::shared_ptr<const TuningSet> LoadTuningFrom(const std::string& directory, std::string& error) {
  auto tuning = std::make_shared<TuningSet>();
  // On failure the partly filled set is dropped, and the caller gets only null and the error text.
  if (!LoadTuningSet(directory, *tuning, error)) return nullptr;
  return tuning;
}

std::string TuningDirectory() {
  std::error_code ec;
  // The error code overloads report failure without throwing, so where this link can't be read the
  // source tree's path is used.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const auto beside = exe.parent_path() / "assets" / "tuning";
    if (std::filesystem::is_directory(beside, ec)) return beside.string();
  }
  return std::string(BOILERWORKS_SOURCE_ASSETS) + "/tuning";
}

}  // namespace scene
