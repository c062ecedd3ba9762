#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class Node;

// The components' lifecycle: creation and enable hooks in build order, first-frame steps,
// the per-frame passes in (execution order, creation order), deferred destruction. It owns
// the lifecycle flags every component carries (Component::Schedule) and is their only writer.
//
// Each phase lists the active components that override its hook. One made during the frame
// and active waits in pending until the next frame begins (one made inactive is never
// pending, so a pool's parked stock costs nothing here). One that goes inactive stays listed
// until the next pass of that phase begins (it is skipped meanwhile); one that becomes active
// is listed at once, so a pass in progress reaches it when it comes after the one running.
class ComponentScheduler {
 public:
  ComponentScheduler();
  ~ComponentScheduler();
  ComponentScheduler(const ComponentScheduler&) = delete;
  ComponentScheduler& operator=(const ComponentScheduler&) = delete;

  // A component just attached to its node: numbered, then created and enabled at once, or,
  // inside a build, when the build ends.
  void Added(Component& component, int executionOrder, bool hasUpdate, bool hasLateUpdate);
  // Brings the component's active state in line with its enabled flag and its node's.
  void Refresh(Component& component);

  // Builds run their creation hooks, then their enable hooks, in build order, at EndBuild.
  void BeginBuild();
  void EndBuild();

  // The start of a frame: what was added in the last one joins the lists; first-frame steps.
  void BeginFrame();
  // Runs the phase's hook of every listed component that is active and started, in order.
  void Pass(FramePhase phase);

  // Destroy: the object reads as dead already; its destroy hooks run, and its memory goes,
  // at the next ProcessDestroyQueue.
  void QueueDestroy(Object& object);
  void ProcessDestroyQueue();
  void Clear();

  // How many components the phase lists (active or waiting to be dropped).
  std::size_t listedCount(FramePhase phase) const { return lists_[Index(phase)].components.size(); }
  // The first fault in the lists (out of order, listed twice, listed without the flag or
  // the hook, a flag without the entry), or empty when they are sound. Debug builds check
  // after every pass.
  std::string FindListFault() const;

 private:
  struct PhaseList {
    std::vector<Component*> components;
    std::size_t flagged = 0;  // components whose listed flag for this phase is set
    std::size_t cursor = 0;
    bool stale = false;
  };
  static std::size_t Index(FramePhase phase) { return static_cast<std::size_t>(phase); }
  static bool ExecutesBefore(const Component* a, const Component* b);
  static void RunHook(Component& c, FramePhase phase);

  void MergePending();
  void RunPendingStarts();
  void DropInactive(PhaseList& list, std::size_t phase);
  void List(Component& c);
  void ListIn(Component& c, std::size_t phase);
  void RunCreate(Component& component);
  void DestroyHooks(Object& object);
  void TreeDestroyHooks(Node& node);
  void DestroyHook(Component& component);
  void CheckLists() const;

  std::uint64_t nextSequence_ = 1;
  // Components made before the current frame began have a sequence below this.
  std::uint64_t mergedBelow_ = 1;
  std::array<PhaseList, kFramePhases> lists_;
  PhaseList* passing_ = nullptr;
  std::vector<Component*> pending_;
  std::vector<Ref<Component>> startQueue_;
  std::vector<Component*> dueStarts_;  // RunPendingStarts' lists, kept for their storage
  std::vector<Ref<Component>> dueRefs_;
  std::vector<std::vector<Ref<Component>>> buildStack_;
  std::vector<std::vector<Ref<Component>>> spareBuilds_;  // emptied lists of finished builds
  std::vector<Object*> destroyQueue_;
};

}  // namespace engine
