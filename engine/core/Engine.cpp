#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Analytics.h"
#include "engine/core/Component.h"
#include "engine/core/Haptics.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
// The engine left to the process's exit by LeaveForExit.
Engine* g_leftForExit = nullptr;
}  // namespace

namespace detail {
void ComponentAdded(Component& component, int executionOrder) {
  Engine::Current().ComponentAdded(component, executionOrder);
}
}  // namespace detail

EngineOptions::EngineOptions() = default;
EngineOptions::EngineOptions(EngineOptions&&) noexcept = default;
EngineOptions& EngineOptions::operator=(EngineOptions&&) noexcept = default;
EngineOptions::~EngineOptions() = default;

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      log_(std::make_unique<Log>()),
      analytics_(std::make_unique<Analytics>()),
      haptics_(std::make_unique<Haptics>()),
      input_(std::make_unique<Input>()),
      eventSystem_(std::make_unique<ui::EventSystem>()),
      routines_(std::make_unique<RoutineRunner>()) {
  previousLog_ = Log::Current();
  log_->SetEcho(options_.echoLog);
  Log::SetCurrent(log_.get());
  rng_ = options_.rng ? std::move(options_.rng) : std::make_unique<Rng>(options_.seed);
  store_ = options_.store ? options_.store : std::make_shared<MemoryStore>();
  audio_ = std::make_unique<SilentAudioDevice>();
  scenes_ = std::make_unique<SceneManager>();
  g_current = this;
}

Engine::~Engine() {
  // Teardown runs hooks that reach the engine through Current(): make sure that is this one,
  // even when a newer engine was made before this one went.
  Engine* const outer = g_current;
  g_current = this;
  Log::SetCurrent(log_.get());
  inFrame_ = false;
  scenes_->pendingLoad_.reset();
  if (scenes_->active_) UnloadScene(*scenes_->active_);
  UnloadScene(*scenes_->persistent_);
  scenes_->active_.reset();
  frameServices_.clear();
  while (!services_.empty()) services_.pop_back();
  routines_->Clear();
  components_.clear();
  pending_.clear();
  startQueue_.clear();
  g_current = outer == this ? nullptr : outer;
  Log::SetCurrent(outer && outer != this ? outer->log_.get() : previousLog_);
}

void Engine::LeaveForExit(std::unique_ptr<Engine> engine) {
  assert(!g_leftForExit && "an engine was already left to the exit");
  Engine& left = *engine;
  g_leftForExit = engine.release();
  left.analytics_->SetSink(nullptr);
  left.options_.store.reset();
  left.store_.reset();
  if (g_current == &left) g_current = nullptr;
  Log::SetCurrent(left.previousLog_);
}

Engine& Engine::Current() {
  assert(g_current && "no engine is running");
  return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

bool Engine::ExecutesBefore(const Component* a, const Component* b) {
  if (a->order_ != b->order_) return a->order_ < b->order_;
  return a->sequence_ < b->sequence_;
}

void Engine::Step() { Step(options_.fixedDeltaTime); }

void Engine::Step(double deltaTime) {
  using Clock = std::chrono::steady_clock;
  using Milliseconds = std::chrono::duration<double, std::milli>;
  const Clock::time_point begin = Clock::now();
  inFrame_ = true;
  // The clocks add the float steps the frame reports, so every build counts the same time.
  // The steps pass through volatile floats because GCC 12 at -O2 pairs the two sums into one
  // vector add and feeds it the double step before its rounding to float.
  const volatile float unscaledStep = static_cast<float>(deltaTime);
  const volatile float scaledStep = static_cast<float>(deltaTime * time_.timeScale);
  time_.unscaledDeltaTime = unscaledStep;
  time_.deltaTime = scaledStep;
  time_.unscaledTime += static_cast<double>(time_.unscaledDeltaTime);
  time_.time += static_cast<double>(time_.deltaTime);
  ++time_.frameCount;

  for (InputSource* source : inputSources_) source->Poll(*input_);
  MergePendingComponents();
  RunPendingStarts();
  Pass(&Component::OnUpdate);
  routines_->Resume(time_.frameCount, time_.time, time_.unscaledTime);
  for (std::size_t i = 0; i < frameServices_.size(); ++i) frameServices_[i]->FrameUpdate();
  Pass(&Component::OnLateUpdate);
  ProcessDestroyQueue();
  while (scenes_->pendingLoad_) {
    const std::string name = *scenes_->pendingLoad_;
    scenes_->pendingLoad_.reset();
    LoadSceneNow(name);
  }
  inFrame_ = false;
  const Clock::time_point updated = Clock::now();
  timings_.updateMs = Milliseconds(updated - begin).count();
  timings_.drawMs = 0.0;
  if (renderer_) {
    renderer_->Draw();
    timings_.drawMs = Milliseconds(Clock::now() - updated).count();
  }
}

void Engine::SetAudioDevice(std::unique_ptr<AudioDevice> device) { audio_ = std::move(device); }

void Engine::ResizeScreen(int width, int height) {
  options_.screenWidth = std::max(1, width);
  options_.screenHeight = std::max(1, height);
}

void Engine::RemoveFrameService(FrameService* service) {
  frameServices_.erase(std::remove(frameServices_.begin(), frameServices_.end(), service), frameServices_.end());
}

void Engine::Pass(void (Component::*hook)()) {
  DropInactive();
  passing_ = true;
  for (cursor_ = 0; cursor_ < components_.size(); ++cursor_) {
    Component* c = components_[cursor_];
    if (c->IsAlive() && c->active_ && c->started_) (c->*hook)();
  }
  passing_ = false;
}

void Engine::DropInactive() {
  if (!stale_) return;
  stale_ = false;
  std::erase_if(components_, [](Component* c) {
    if (c->IsAlive() && c->active_) return false;
    c->listed_ = false;
    return true;
  });
}

void Engine::List(Component& c) {
  if (c.listed_) return;
  if (c.sequence_ >= mergedBelow_) {  // added during this frame: runs from the next one
    if (!c.queued_) pending_.push_back(&c);
    c.queued_ = true;
    return;
  }
  c.listed_ = true;
  const auto at = std::upper_bound(components_.begin(), components_.end(), &c, ExecutesBefore);
  const auto index = static_cast<std::size_t>(at - components_.begin());
  components_.insert(at, &c);
  if (passing_ && index <= cursor_) ++cursor_;
}

void Engine::MergePendingComponents() {
  mergedBelow_ = nextSequence_;
  if (pending_.empty()) return;
  std::vector<Component*> incoming;
  incoming.swap(pending_);
  for (Component* c : incoming) c->queued_ = false;
  std::erase_if(incoming, [](Component* c) { return !c->IsAlive() || !c->active_; });
  for (Component* c : incoming) c->listed_ = true;
  std::stable_sort(incoming.begin(), incoming.end(), ExecutesBefore);
  const auto middle = static_cast<std::ptrdiff_t>(components_.size());
  components_.insert(components_.end(), incoming.begin(), incoming.end());
  std::inplace_merge(components_.begin(), components_.begin() + middle, components_.end(), ExecutesBefore);
}

void Engine::RunPendingStarts() {
  if (startQueue_.empty()) return;
  // The lists are the engine's, taken for the call and handed back, so that a frame with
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
    if (!c || !c->active_ || c->started_) continue;
    c->started_ = true;
    c->OnStart();
  }
  refs.clear();
  dueStarts_ = std::move(due);
  dueRefs_ = std::move(refs);
}

void Engine::ComponentAdded(Component& component, int executionOrder) {
  component.order_ = executionOrder;
  component.sequence_ = nextSequence_++;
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
  RefreshActive(component);
}

void Engine::RunCreate(Component& component) {
  if (!component.IsAlive() || component.created_) return;
  component.created_ = true;
  component.OnCreate();
}

void Engine::RefreshActive(Component& c) {
  const bool desired = c.created_ && c.IsAlive() && c.enabled_ && c.node_->activeInHierarchy();
  if (desired == c.active_) return;
  c.active_ = desired;
  if (desired) {
    List(c);
    if (!c.started_) startQueue_.emplace_back(&c);
    c.OnEnable();
  } else {
    stale_ = stale_ || c.listed_;
    ++c.routineEpoch_;
    c.OnDisable();
  }
}

// A build's list comes from the spare ones when there is one, so that filling a pool
// (a build per object) does not allocate a list for each.
void Engine::BeginBuild() {
  if (spareBuilds_.empty()) {
    buildStack_.emplace_back();
    return;
  }
  buildStack_.push_back(std::move(spareBuilds_.back()));
  spareBuilds_.pop_back();
}

void Engine::EndBuild() {
  std::vector<Ref<Component>> built = std::move(buildStack_.back());
  buildStack_.pop_back();
  for (const auto& ref : built) {
    if (Component* c = ref.get()) RunCreate(*c);
  }
  for (const auto& ref : built) {
    if (Component* c = ref.get()) RefreshActive(*c);
  }
  built.clear();
  spareBuilds_.push_back(std::move(built));
}

Node& Engine::Instantiate(const Template& tmpl, Node& parent) {
  BeginBuild();
  Node& built = tmpl(parent);
  EndBuild();
  return built;
}

Node& Engine::InstantiateInactive(const Template& tmpl, Node& parent) {
  BeginBuild();
  Node& built = tmpl(parent);
  // Nothing built is enabled before EndBuild, so no hook runs here.
  built.SetActive(false);
  EndBuild();
  return built;
}

void Engine::LoadSceneNow(std::string name) {  // by value: the name may be the old scene's
  auto it = scenes_->builders_.find(name);
  if (it == scenes_->builders_.end()) {
    Log::Error("Scene '" + name + "' is not registered; nothing loaded");
    return;
  }
  if (scenes_->active_) {
    scenes_->RunUnloadHandlers(*scenes_->active_);
    UnloadScene(*scenes_->active_);
    scenes_->active_.reset();
  }
  scenes_->active_ = std::make_unique<Scene>(name);
  const SceneBuilder builder = it->second;  // a copy: the builder may register scenes
  BeginBuild();
  builder(*scenes_->active_);
  EndBuild();
}

void Engine::UnloadScene(Scene& scene) {
  std::vector<Node*> roots;
  for (std::size_t i = 0; i < scene.rootCount(); ++i) roots.push_back(&scene.root(i));
  for (Node* root : roots) Destroy(root);
  ProcessDestroyQueue();
}

void Engine::QueueDestroy(Object& object) { destroyQueue_.push_back(&object); }

void Engine::DestroyHooks(Object& object) {
  if (auto* node = dynamic_cast<Node*>(&object)) {
    TreeDestroyHooks(*node);
  } else {
    DestroyHook(static_cast<Component&>(object));
  }
}

// Below the top the kinds are known, so a scene's teardown asks no object what it is.
// Indices, because a destroy hook may add components or children (they are dead already).
void Engine::TreeDestroyHooks(Node& node) {
  for (std::size_t i = 0; i < node.components_.size(); ++i) DestroyHook(*node.components_[i]);
  for (std::size_t i = 0; i < node.children_.size(); ++i) TreeDestroyHooks(*node.children_[i]);
}

void Engine::DestroyHook(Component& c) {
  if (c.created_ && !c.destroyHookRun_) {
    c.destroyHookRun_ = true;
    c.OnDestroy();
  }
}

void Engine::ProcessDestroyQueue() {
  if (destroyQueue_.empty()) return;
  // Destroy hooks first (they may destroy more); nothing is freed until all have run.
  std::vector<Object*> all;
  while (!destroyQueue_.empty()) {
    std::vector<Object*> batch;
    batch.swap(destroyQueue_);
    for (Object* o : batch) DestroyHooks(*o);
    all.insert(all.end(), batch.begin(), batch.end());
  }
  std::erase_if(components_, [](Component* c) { return !c->IsAlive(); });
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

void Destroy(Object* object) {
  if (!object || !object->IsAlive()) return;
  Engine& engine = Engine::Current();
  if (auto* node = dynamic_cast<Node*>(object)) {
    if (node->isSceneRoot_) return;
    struct Marker {
      static void MarkDead(Node& n) {
        n.MarkDead();
        for (auto& c : n.components_) c->MarkDead();
        for (auto& child : n.children_) MarkDead(*child);
      }
      static void Disable(Engine& e, Node& n) {
        for (auto& c : n.components_) e.RefreshActive(*c);
        for (auto& child : n.children_) Disable(e, *child);
      }
    };
    Marker::MarkDead(*node);
    Marker::Disable(engine, *node);
  } else {
    auto* c = static_cast<Component*>(object);
    c->MarkDead();
    engine.RefreshActive(*c);
  }
  engine.QueueDestroy(*object);
}

}  // namespace engine
