#pragma once
#include "engine/core/Component.h"
#include "engine/core/Node.h"

// Services that exist once are reached through a static Instance of their class. A
// destroyed instance counts as absent: the static Ref reads null once it is destroyed.
namespace Main::Scripts::Utilities::Singletons {

class SingletonBase : public engine::Component {
 protected:
  void OnCreate() override = 0;
};

// Registers itself at creation; a second copy loses its whole node. Dies with its scene.
template <class T>
class Singleton : public SingletonBase {
 public:
  static T* Instance() { return instance_.get(); }

 protected:
  void OnCreate() override {
    if (Instance()) {
      engine::Destroy(&node());
      return;
    }
    instance_ = static_cast<T*>(this);
  }

 private:
  static inline engine::Ref<T> instance_;
};

// Registers itself at creation and keeps its node across scene loads; a second copy loses
// its whole node, so the first instance stays for the whole run.
template <class T>
class PersistenceSingleton : public SingletonBase {
 public:
  static T* Instance() { return instance_.get(); }

 protected:
  void OnCreate() override {
    if (Instance()) {
      engine::Destroy(&node());
      return;
    }
    instance_ = static_cast<T*>(this);
    node().DontDestroyOnLoad();
  }

 private:
  static inline engine::Ref<T> instance_;
};

}  // namespace Main::Scripts::Utilities::Singletons
