#include "app/SceneChoice.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "scene/BoilerScene.h"
#ifdef BOILERWORKS_HAS_KIT
#include "scene/kit/KitScene.h"
#endif

namespace app {

bool KeepsPlayersSave(const Options& options) { return options.scene == "boiler"; }

void LoadChosenScene(engine::Engine& engine, const Options& options, std::shared_ptr<const TuningSet> tuning) {
  scene::RegisterBoilerScene(engine.scenes(), tuning);
#ifdef BOILERWORKS_HAS_KIT
  scene::RegisterKitScene(engine.scenes(), tuning);
#endif
  // The options let through only the scenes this build has: "boiler" or "kit", the latter
  // registered under its own name.
  engine.LoadSceneNow(KeepsPlayersSave(options) ? std::string(scene::kBoilerSceneName) : options.scene);
}

}  // namespace app
