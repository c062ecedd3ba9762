#include "engine/core/ComponentScheduler.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace engine {

ComponentScheduler::ComponentScheduler() = default;
ComponentScheduler::~ComponentScheduler() = default;

bool ComponentScheduler::ExecutesBefore(const Component* a, const Component* b) {
  if (a->schedule_.order != b->schedule_.order) return a->schedule_.order < b->schedule_.order;
  return a->schedule_.sequence < b->schedule_.sequence;
}

void ComponentScheduler::RunHook(Component& c, FramePhase phase) {
  if (phase == FramePhase::Update) {
    c.OnUpdate();
  } else {
    c.OnLateUpdate();
  }
}

void ComponentScheduler::Added(Component& component, int executionOrder, bool hasUpdate, bool hasLateUpdate) {
  Component::Schedule& s = component.schedule_;
  s.order = executionOrder;
  s.sequence = nextSequence_++;
  s.hooks = {hasUpdate, hasLateUpdate};
  if (!component.node_->IsAlive()) {
    // Added to a node that is being destroyed: it goes with the node, never running.
    component.MarkDead();
    return;
  }
  if (!buildStack_.empty()) {
    buildStack_.back().emplace_back(&component);
    return;
  }
  RunCreate(component);
  Refresh(component);
}

void ComponentScheduler::RunCreate(Component& component) {
  if (!component.IsAlive() || component.schedule_.created) return;
  component.schedule_.created = true;
  component.OnCreate();
}

void ComponentScheduler::Refresh(Component& c) {
  Component::Schedule& s = c.schedule_;
  const bool desired = s.created && c.IsAlive() && c.enabled_ && c.node_->activeInHierarchy();
  if (desired == s.active) return;
  s.active = desired;
  if (desired) {
    List(c);
    if (!s.started) startQueue_.emplace_back(&c);
    c.OnEnable();
  } else {
    for (std::size_t phase = 0; phase < kFramePhases; ++phase) {
      lists_[phase].stale = lists_[phase].stale || s.listed[phase];
    }
    ++c.routineEpoch_;
    c.OnDisable();
  }
}

void ComponentScheduler::List(Component& c) {
  Component::Schedule& s = c.schedule_;
  if (!s.hooks[0] && !s.hooks[1]) return;  // no per-frame work: never visited
  if (s.sequence >= mergedBelow_) {  // added during this frame: runs from the next one
    if (!s.queued) pending_.push_back(&c);
    s.queued = true;
    return;
  }
  for (std::size_t phase = 0; phase < kFramePhases; ++phase) {
    if (s.hooks[phase] && !s.listed[phase]) ListIn(c, phase);
  }
}

void ComponentScheduler::ListIn(Component& c, std::size_t phase) {
  PhaseList& list = lists_[phase];
  c.schedule_.listed[phase] = true;
  ++list.flagged;
  const auto at = std::upper_bound(list.components.begin(), list.components.end(), &c, ExecutesBefore);
  const auto index = static_cast<std::size_t>(at - list.components.begin());
  list.components.insert(at, &c);
  if (passing_ == &list && index <= list.cursor) ++list.cursor;
}

void ComponentScheduler::BeginFrame() {
  MergePending();
  RunPendingStarts();
}

void ComponentScheduler::Pass(FramePhase phase) {
  const std::size_t p = Index(phase);
  PhaseList& list = lists_[p];
  DropInactive(list, p);
  passing_ = &list;
  for (list.cursor = 0; list.cursor < list.components.size(); ++list.cursor) {
    Component* c = list.components[list.cursor];
    if (c->IsAlive() && c->schedule_.active && c->schedule_.started) RunHook(*c, phase);
  }
  passing_ = nullptr;
  CheckLists();
}

void ComponentScheduler::DropInactive(PhaseList& list, std::size_t phase) {
  if (!list.stale) return;
  list.stale = false;
  std::erase_if(list.components, [&list, phase](Component* c) {
    if (c->IsAlive() && c->schedule_.active) return false;
    c->schedule_.listed[phase] = false;
    --list.flagged;
    return true;
  });
}

void ComponentScheduler::MergePending() {
  mergedBelow_ = nextSequence_;
  if (pending_.empty()) return;
  std::vector<Component*> incoming;
  incoming.swap(pending_);
  for (Component* c : incoming) c->schedule_.queued = false;
  std::erase_if(incoming, [](Component* c) { return !c->IsAlive() || !c->schedule_.active; });
  std::stable_sort(incoming.begin(), incoming.end(), ExecutesBefore);
  for (std::size_t phase = 0; phase < kFramePhases; ++phase) {
    PhaseList& list = lists_[phase];
    const auto middle = static_cast<std::ptrdiff_t>(list.components.size());
    for (Component* c : incoming) {
      if (!c->schedule_.hooks[phase]) continue;
      c->schedule_.listed[phase] = true;
      ++list.flagged;
      list.components.push_back(c);
    }
    std::inplace_merge(list.components.begin(), list.components.begin() + middle, list.components.end(),
                       ExecutesBefore);
  }
}

void ComponentScheduler::RunPendingStarts() {
  if (startQueue_.empty()) return;
  // The lists are the scheduler's, taken for the call and handed back, so that a frame with
  // first-frame steps allocates nothing once they have grown.
  std::vector<Component*> due = std::move(dueStarts_);
  due.clear();
  for (const auto& ref : startQueue_) {
    if (Component* c = ref.get()) due.push_back(c);
  }
  startQueue_.clear();
  // A total order (every component has its own sequence), so a plain sort is as stable as
  // a stable one and needs no buffer.
  std::sort(due.begin(), due.end(), ExecutesBefore);
  due.erase(std::unique(due.begin(), due.end()), due.end());
  // Refs, because a first-frame step may destroy a component that is still due.
  std::vector<Ref<Component>> refs = std::move(dueRefs_);
  refs.assign(due.begin(), due.end());
  for (const auto& ref : refs) {
    Component* c = ref.get();
    if (!c || !c->schedule_.active || c->schedule_.started) continue;
    c->schedule_.started = true;
    c->OnStart();
  }
  refs.clear();
  dueStarts_ = std::move(due);
  dueRefs_ = std::move(refs);
}

// A build's list comes from the spare ones when there is one, so that filling a pool
// (a build per object) does not allocate a list for each.
void ComponentScheduler::BeginBuild() {
  if (spareBuilds_.empty()) {
    buildStack_.emplace_back();
    return;
  }
  buildStack_.push_back(std::move(spareBuilds_.back()));
  spareBuilds_.pop_back();
}

void ComponentScheduler::EndBuild() {
  std::vector<Ref<Component>> built = std::move(buildStack_.back());
  buildStack_.pop_back();
  for (const auto& ref : built) {
    if (Component* c = ref.get()) RunCreate(*c);
  }
  for (const auto& ref : built) {
    if (Component* c = ref.get()) Refresh(*c);
  }
  built.clear();
  spareBuilds_.push_back(std::move(built));
}

void ComponentScheduler::QueueDestroy(Object& object) { destroyQueue_.push_back(&object); }

void ComponentScheduler::DestroyHooks(Object& object) {
  if (auto* node = dynamic_cast<Node*>(&object)) {
    TreeDestroyHooks(*node);
  } else {
    DestroyHook(static_cast<Component&>(object));
  }
}

// Below the top the kinds are known, so a scene's teardown asks no object what it is.
// Indices, because a destroy hook may add components or children (they are dead already).
void ComponentScheduler::TreeDestroyHooks(Node& node) {
  for (std::size_t i = 0; i < node.components_.size(); ++i) DestroyHook(*node.components_[i]);
  for (std::size_t i = 0; i < node.children_.size(); ++i) TreeDestroyHooks(*node.children_[i]);
}

void ComponentScheduler::DestroyHook(Component& c) {
  if (c.schedule_.created && !c.schedule_.destroyHookRun) {
    c.schedule_.destroyHookRun = true;
    c.OnDestroy();
  }
}

void ComponentScheduler::ProcessDestroyQueue() {
  if (destroyQueue_.empty()) return;
  // Destroy hooks first (they may destroy more); nothing is freed until all have run.
  std::vector<Object*> all;
  while (!destroyQueue_.empty()) {
    std::vector<Object*> batch;
    batch.swap(destroyQueue_);
    for (Object* o : batch) DestroyHooks(*o);
    all.insert(all.end(), batch.begin(), batch.end());
  }
  for (std::size_t phase = 0; phase < kFramePhases; ++phase) {
    PhaseList& list = lists_[phase];
    std::erase_if(list.components, [&list](Component* c) {
      if (c->IsAlive()) return false;
      --list.flagged;
      return true;
    });
  }
  std::erase_if(pending_, [](Component* c) { return !c->IsAlive(); });
  for (auto& list : buildStack_) std::erase_if(list, [](const Ref<Component>& r) { return !r; });

  // Free only the tops: an object whose node or parent is also gone goes with it.
  std::vector<Node*> nodes;
  std::vector<Component*> components;
  for (Object* o : all) {
    if (auto* node = dynamic_cast<Node*>(o)) {
      if (node->parent_ && node->parent_->IsAlive()) nodes.push_back(node);
    } else {
      auto* c = static_cast<Component*>(o);
      if (c->node_->IsAlive()) components.push_back(c);
    }
  }
  for (Component* c : components) {
    auto& list = c->node_->components_;
    std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  }
  for (Node* node : nodes) node->parent_->DetachChild(*node);
}

void ComponentScheduler::Clear() {
  for (PhaseList& list : lists_) list = PhaseList{};
  pending_.clear();
  startQueue_.clear();
}

namespace {
std::string Fault(std::string_view before, std::string_view list, std::string_view after) {
  std::string text(before);
  text += list;
  text += after;
  return text;
}
}  // namespace

std::string ComponentScheduler::FindListFault() const {
  static constexpr const char* kNames[kFramePhases] = {"update", "late update"};
  for (std::size_t phase = 0; phase < kFramePhases; ++phase) {
    const PhaseList& list = lists_[phase];
    const std::string_view name = kNames[phase];  // made into text only for a fault
    for (std::size_t i = 0; i < list.components.size(); ++i) {
      const Component* c = list.components[i];
      if (!c->schedule_.listed[phase]) return Fault("a component in the ", name, " list is not flagged as listed");
      if (!c->schedule_.hooks[phase]) return Fault("a component in the ", name, " list has no hook for it");
      if (i > 0 && !ExecutesBefore(list.components[i - 1], c)) {
        return Fault("the ", name, " list is out of order or holds a component twice at " + std::to_string(i));
      }
    }
    if (list.flagged != list.components.size()) {
      return Fault(std::to_string(list.flagged) + " components are flagged as in the ", name,
                   " list, which holds " + std::to_string(list.components.size()));
    }
  }
  for (const Component* c : pending_) {
    if (!c->schedule_.queued) return "a pending component is not flagged as queued";
  }
  return {};
}

void ComponentScheduler::CheckLists() const {
#ifndef NDEBUG
  const std::string fault = FindListFault();
  if (fault.empty()) return;
  // Stops the run: what follows would run hooks out of order or of dead components.
  std::fprintf(stderr, "Component lists broken: %s\n", fault.c_str());
  std::abort();
#endif
}

}  // namespace engine
