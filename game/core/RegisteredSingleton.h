#pragma once
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"

// The one rule behind the self-registering singletons: the first instance registers at
// creation (and keeps its node across scene loads when persistent); a later copy removes
// its whole node or only itself. The static Ref reads as absent once the instance is
// destroyed.
template <class T, class Base, bool kPersistent, bool kRemoveWholeNode>
class RegisteredSingleton : public Base {
 public:
  static T* Instance() { return instance_.get(); }

  void OnCreate() override {
    if (instance_ && instance_.get() != this) {
      if constexpr (kRemoveWholeNode) {
        engine::Destroy(&this->node());
      } else {
        engine::Destroy(this);
      }
      return;
    }
    instance_ = static_cast<T*>(this);
    if constexpr (kPersistent) this->node().DontDestroyOnLoad();
  }

 private:
  static inline engine::Ref<T> instance_;
};
