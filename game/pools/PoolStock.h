#pragma once
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/RingQueue.h"

// One stock of a pool: idle objects of type T in first-in first-out order, all made from
// one template under one holder. T meets the pooled-type contract: DisableFromPool(holder)
// deactivates the object, parks it under the holder and resets its per-use state.
template <class T>
class PoolStock {
 public:
  // Makes `count` objects from the template under the holder and parks each one. They are
  // made inactive, so that parking does not disable what was just enabled.
  void Fill(int count, const engine::Template& tmpl, engine::Node& holder) {
    queue_.clear();
    made_.clear();
    made_.reserve(static_cast<std::size_t>(std::max(count, 0)));
    queue_.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
      engine::Node& made = engine::InstantiateInactive(tmpl, holder);
      T* object = made.GetComponent<T>();
      if (!object) {
        engine::Log::Warning("Pool template for '" + holder.name() + "' has no pooled component; the stock stays empty");
        engine::Destroy(&made);
        return;
      }
      object->DisableFromPool(holder);
      queue_.emplace_back(object);
      made_.emplace_back(object);
    }
  }

  // The object idle longest, or null when the stock is empty.
  T* Fetch() {
    while (!queue_.empty()) {
      engine::Ref<T> front = queue_.front();
      queue_.pop_front();
      if (front) return front.get();  // objects destroyed with their holder are skipped
    }
    return nullptr;
  }

  // Takes an object back; one that is already in the stock is ignored.
  void Add(T& object, engine::Node& holder) {
    if (Contains(object)) return;
    object.DisableFromPool(holder);
    queue_.emplace_back(&object);
  }

  bool Contains(const T& object) const {
    return std::any_of(queue_.begin(), queue_.end(), [&](const engine::Ref<T>& r) { return r.get() == &object; });
  }
  std::size_t size() const { return queue_.size(); }

  // The objects of this stock in use under a node of `scene`: what that scene's unload
  // would destroy unless they come back first.
  std::vector<T*> InUseIn(const engine::Scene& scene) const {
    std::unordered_set<const T*> idle;
    for (const engine::Ref<T>& r : queue_) idle.insert(r.get());
    std::vector<T*> inUse;
    for (const engine::Ref<T>& r : made_) {
      T* object = r.get();
      if (object && !idle.count(object) && object->node().scene() == &scene) inUse.push_back(object);
    }
    return inUse;
  }

  const engine::RingQueue<engine::Ref<T>>& queue() const { return queue_; }

 private:
  engine::RingQueue<engine::Ref<T>> queue_;
  // Every object the stock made, idle or in use.
  std::vector<engine::Ref<T>> made_;
};
