#pragma once
#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

// A singleton found lazily: the first read searches the loaded scenes for an active
// component of its type, under a lock, and keeps what it found until that is destroyed.
// No creation hook and no duplicate handling: when several exist, the first found wins.
template <class T>
class LazySingleton : public engine::Component {
 public:
  static T* Instance() {
    std::lock_guard<std::mutex> guard(_lock);
    if (!_instance && engine::CurrentScenesOrNull()) _instance = engine::SceneManager::FindObjectOfType<T>();
    return _instance.get();
  }

 private:
  static inline std::mutex _lock;
  static inline engine::Ref<T> _instance;
};

// The money and upgrade services each have this variant in their own namespace.
namespace MoneySystem::Scripts::Utilities {
template <class T>
class Singleton : public LazySingleton<T> {};
}  // namespace MoneySystem::Scripts::Utilities

namespace UpgradeSystem::Scripts::Utilities {
template <class T>
class Singleton : public LazySingleton<T> {};
}  // namespace UpgradeSystem::Scripts::Utilities
