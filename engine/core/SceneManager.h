#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {

// The registered scene builders and the loaded scenes: the active scene and the scene of
// nodes kept across loads.
class SceneManager {
 public:
  SceneManager();
  ~SceneManager();

  void Register(const std::string& name, SceneBuilder builder);
  bool IsRegistered(const std::string& name) const { return builders_.count(name) > 0; }
  // Loads a scene at the end of the current frame (every node of the old scene is
  // destroyed except those kept with DontDestroyOnLoad). Outside a frame, loads at once.
  static void LoadScene(const std::string& name);

  // Runs `handler` with the active scene each time a load is about to destroy it, while
  // every node of it is still alive, so that a persistent owner can take back what it lent
  // to the scene (a pool its objects in use). The handler goes with its owner. A quit or an
  // engine teardown destroys everything and runs no handler.
  using UnloadHandler = std::function<void(const Scene&)>;
  void AddUnloadHandler(const Object& owner, UnloadHandler handler);

  Scene* activeScene() const { return active_.get(); }
  Scene& persistentScene() const { return *persistent_; }

  // The first active component of type T, in scene order, over every loaded scene.
  template <class T>
  static T* FindObjectOfType();
  // Every component of type T over every loaded scene (the active one first), in scene
  // order; inactive ones too when asked.
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

 private:
  friend class Engine;
  template <class T>
  static T* FindIn(const Node& node);
  void RunUnloadHandlers(const Scene& scene);

  std::map<std::string, SceneBuilder> builders_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::optional<std::string> pendingLoad_;
  std::vector<std::pair<Ref<const Object>, UnloadHandler>> unloadHandlers_;
};

// The scene manager of the running engine (for the look-ups below, which need no more of it).
SceneManager& CurrentScenes();
// The same, or null when no engine runs.
SceneManager* CurrentScenesOrNull();

template <class T>
T* SceneManager::FindIn(const Node& node) {
  if (!node.IsAlive() || !node.activeSelf()) return nullptr;
  for (std::size_t i = 0; i < node.componentCount(); ++i) {
    Component& c = node.component(i);
    if (!c.IsAlive() || !c.enabled()) continue;
    if (auto* t = dynamic_cast<T*>(&c)) return t;
  }
  for (std::size_t i = 0; i < node.childCount(); ++i) {
    if (T* t = FindIn<T>(node.child(i))) return t;
  }
  return nullptr;
}

template <class T>
T* SceneManager::FindObjectOfType() {
  SceneManager& sm = CurrentScenes();
  if (sm.active_) {
    if (T* t = FindIn<T>(sm.active_->hiddenRoot())) return t;
  }
  return FindIn<T>(sm.persistent_->hiddenRoot());
}

template <class T>
std::vector<T*> SceneManager::FindObjectsOfType(bool includeInactive) {
  SceneManager& sm = CurrentScenes();
  std::vector<T*> out;
  for (const Scene* scene : {sm.active_.get(), sm.persistent_.get()}) {
    if (!scene) continue;
    for (T* t : scene->hiddenRoot().template GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  }
  return out;
}

}  // namespace engine
