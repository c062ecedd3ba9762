/*
 * Stores scene builders by name, decides when a load happens and calls the unload handlers. A load
 * asked for during a frame is only noted as pending; outside one the engine performs it at once.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"

namespace engine {

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}
SceneManager::~SceneManager() = default;

SceneManager& CurrentScenes() { return Engine::Current().scenes(); }

SceneManager* CurrentScenesOrNull() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? &engine->scenes() : nullptr;
}

// Registering a name again replaces its earlier builder.
void SceneManager::Register(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

void SceneManager::AddUnloadHandler(const Object& owner, UnloadHandler handler) {
  unloadHandlers_.emplace_back(&owner, std::move(handler));
}

void SceneManager::RunUnloadHandlers(const Scene& scene) {
  std::erase_if(unloadHandlers_, [](const auto& entry) { return !entry.first; });
  // A copy: a handler may add handlers, and they wait for the next load.
  const auto handlers = unloadHandlers_;
  for (const auto& [owner, handler] : handlers) {
    // Tested again here because an earlier handler in this loop may have destroyed this owner.
    if (owner) handler(scene);
  }
}

void SceneManager::LoadScene(const std::string& name) {
  Engine& engine = Engine::Current();
  if (engine.inFrame()) {
    // There is one pending slot, so the last request made in a frame wins.
    engine.scenes().pendingLoad_ = name;
  } else {
    engine.LoadSceneNow(name);
  }
}

}  // namespace engine
