#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Node;
class Routine;

// A behaviour attached to a node. The engine calls the hooks, and only the engine:
//   OnCreate      once, when the component is created (for a loaded scene or an
//                 instantiated template: after the whole hierarchy is built)
//   OnEnable      each time it becomes active in the hierarchy
//   OnDisable     each time it stops being active (disabled, node deactivated, destroyed)
//   OnStart       once, on the first frame it is active, before its first OnUpdate
//   OnUpdate      every frame while active
//   OnLateUpdate  every frame while active, after routines and tweens
//   OnDestroy     once, at the end of the frame in which it was destroyed
// Each class may declare `static constexpr int kExecutionOrder`: lower runs first in the
// first-frame and per-frame steps; ties run in creation order.
class Component : public Object {
 public:
  static constexpr int kExecutionOrder = 0;

  Node& node() const { return *node_; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its node and every parent active (the enable hook has run).
  bool isActiveAndEnabled() const { return active_; }
  int executionOrder() const { return order_; }

  // Starts a delayed routine owned by this component. It dies, never calling, when this
  // component is disabled or destroyed or its node deactivated. Ignored, with a warning,
  // when the component is not active.
  void StartRoutine(const Routine& routine);
  // Changes whenever this component's routines end (disable, deactivation).
  std::uint32_t routineEpoch() const { return routineEpoch_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

 protected:
  Component() = default;
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDestroy() {}

 private:
  friend class Node;
  friend class Engine;
  friend void Destroy(Object*);

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool active_ = false;
  bool queued_ = false;   // is in the engine's pending list
  bool listed_ = false;   // is in the engine's list of components that run
  bool destroyHookRun_ = false;
  int order_ = 0;
  std::uint64_t sequence_ = 0;
  std::uint32_t routineEpoch_ = 0;
};

}  // namespace engine

#include "engine/core/Node.h"

namespace engine {

template <class T>
T* Component::GetComponent() const { return node_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInParent() const { return node_->GetComponentInParent<T>(); }
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return node_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
