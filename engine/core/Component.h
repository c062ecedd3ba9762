#pragma once
#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/Object.h"

namespace engine {

class Node;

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
  bool isActiveAndEnabled() const { return schedule_.active; }
  int executionOrder() const { return schedule_.order; }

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
  friend class ComponentScheduler;
  friend void Destroy(Object*);

  // The lifecycle flags, written by the scheduler only.
  struct Schedule {
    bool created = false;
    bool started = false;
    bool active = false;
    bool queued = false;  // is in the scheduler's pending list
    bool destroyHookRun = false;
    std::array<bool, kFramePhases> hooks{};   // overrides the phase's hook
    std::array<bool, kFramePhases> listed{};  // is in the phase's list
    int order = 0;
    std::uint64_t sequence = 0;
  };

  Node* node_ = nullptr;
  bool enabled_ = true;
  Schedule schedule_;
  std::uint32_t routineEpoch_ = 0;
};

namespace detail {
// Whether T overrides the per-frame hooks, found by the type of the member each name
// reaches: Component's own empty hook unless T or a base between declares one. A final
// class cannot be looked into and counts as having work in both.
template <class T>
struct HookProbe : T {
  static constexpr bool update = !std::is_same_v<decltype(&HookProbe::OnUpdate), void (Component::*)()>;
  static constexpr bool lateUpdate = !std::is_same_v<decltype(&HookProbe::OnLateUpdate), void (Component::*)()>;
};
template <class T>
constexpr bool HasUpdate() {
  if constexpr (std::is_final_v<T>) {
    return true;
  } else {
    return HookProbe<T>::update;
  }
}
template <class T>
constexpr bool HasLateUpdate() {
  if constexpr (std::is_final_v<T>) {
    return true;
  } else {
    return HookProbe<T>::lateUpdate;
  }
}
}  // namespace detail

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
