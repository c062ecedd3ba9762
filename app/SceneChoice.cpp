#include "app/SceneChoice.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "scene/BoilerScene.h"
#ifdef BOILERWORKS_HAS_KIT
#include "scene/kit/KitScene.h"
#endif

namespace app {

void LoadChosenScene(engine::Engine& engine, const Options& options, std::shared_ptr<const TuningSet> tuning) {
  scene::RegisterBoilerScene(engine.scenes(), tuning);
#ifdef BOILERWORKS_HAS_KIT
  scene::RegisterKitScene(engine.scenes(), tuning);
  if (options.scene == scene::kKitSceneName) {
    engine.LoadSceneNow(scene::kKitSceneName);
    return;
  }
#endif
  engine.LoadSceneNow(scene::kBoilerSceneName);
}

bool KeepsPlayersSave(const Options& options) { return options.scene == "boiler"; }

}  // namespace app
