#include "app/SceneChoice.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "scene/BoilerScene.h"
#include "scene/kit/KitEntries.h"

namespace app {
namespace {

const scene::KitEntries* kit = nullptr;

}  // namespace

void UseKit(const scene::KitEntries* entries) { kit = entries; }

const scene::KitEntries* Kit() { return kit; }

bool KeepsPlayersSave(const Options& options) { return options.scene == "boiler"; }

void LoadChosenScene(engine::Engine& engine, const Options& options, std::shared_ptr<const TuningSet> tuning) {
  scene::RegisterBoilerScene(engine.scenes(), tuning);
  if (kit) kit->registerScene(engine.scenes(), tuning);
  // The options let through only the scenes this build has: "boiler" or "kit", the latter
  // registered under its own name.
  engine.LoadSceneNow(KeepsPlayersSave(options) ? std::string(scene::kBoilerSceneName) : options.scene);
}

}  // namespace app
