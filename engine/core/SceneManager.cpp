#include "engine/core/SceneManager.h"

namespace engine {

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}
SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

void SceneManager::LoadScene(const std::string& name) {
  Engine& engine = Engine::Current();
  if (engine.inFrame()) {
    engine.scenes().pendingLoad_ = name;
  } else {
    engine.LoadSceneNow(name);
  }
}

}  // namespace engine
