/*
 * Decides from the scene option which scene a run opens and whether it plays on the player's save.
 * UseKit keeps a bare pointer that Kit and LoadChosenScene read later, so the entries must be
 * handed over before the scene is loaded and must outlive their use.
 */
#include "app/SceneChoice.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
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

void NoteSaveLeftAlone(const Options& options, engine::Engine& engine) {
  if (!options.saveDir || KeepsPlayersSave(options)) return;
  engine.log().Write(engine::LogLevel::Info, "The " + options.scene + " scene plays on a store in memory: '" +
                                                 *options.saveDir + "' is left as it is");
}

void LoadChosenScene(engine::Engine& engine, const Options& options, std::shared_ptr<const TuningSet> tuning) {
  scene::RegisterBoilerScene(engine.scenes(), tuning);
  // With no kit handed over, the boiler scene is the only one registered here.
  if (kit) kit->registerScene(engine.scenes(), tuning);
  // The options let through only the scenes this build has: "boiler" or "kit", the latter
  // registered under its own name.
  engine.LoadSceneNow(KeepsPlayersSave(options) ? std::string(scene::kBoilerSceneName) : options.scene);
}

}  // namespace app
