#pragma once
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"

namespace app {

// A scene's component of type T as FindObjectOfType finds it, kept between looks: the scene
// is searched again only once the kept one has gone (a scene load destroys it) or left play,
// or while there is none. The players look at the boiler every few frames; a search walks the
// whole tree with a dynamic_cast at every component.
template <class T>
class Kept {
 public:
  T* get() const {
    if (!ref_ || !ref_->isActiveAndEnabled()) ref_ = engine::SceneManager::FindObjectOfType<T>();
    return ref_.get();
  }

 private:
  mutable engine::Ref<T> ref_;
};

}  // namespace app
