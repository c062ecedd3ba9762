#pragma once
#include "game/core/Operator.h"

// Operator singletons: a second copy loses only the component, its node stays.
namespace VornUtils {

template <class T>
class SingletonOperator : public Operator {
 public:
  static T* Instance() { return _instance.get(); }
  void OnCreate() override {
    if (_instance && _instance.get() != this) {
      engine::Destroy(this);
      return;
    }
    _instance = static_cast<T*>(this);
  }

 private:
  static inline engine::Ref<T> _instance;
};

// As SingletonOperator, and the node is kept across scene loads.
template <class T>
class PersistantSingletonOperator : public Operator {
 public:
  static T* Instance() { return _instance.get(); }
  void OnCreate() override {
    if (_instance && _instance.get() != this) {
      engine::Destroy(this);
      return;
    }
    _instance = static_cast<T*>(this);
    node().DontDestroyOnLoad();
  }

 private:
  static inline engine::Ref<T> _instance;
};

}  // namespace VornUtils
