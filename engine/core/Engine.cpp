/*
 * Runs frames, swaps scenes and builds or destroys node trees on the current engine. Step drives
 * the services and the scheduler's passes in a fixed order, and leaves freeing and requested scene
 * loads until the late update pass is over. A scene builder or a template runs between BeginBuild
 * and EndBuild, so the components it attaches get their hooks once the tree stands. Component
 * registration, Instantiate and Destroy find the scheduler through one process-wide pointer, so an
 * engine must be current when they are called.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/ComponentScheduler.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Renderer.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
// The engine left to the process's exit by LeaveForExit.
Engine* g_leftForExit = nullptr;
}  // namespace

namespace detail {
std::size_t NextServiceIndex() {
  static std::size_t next = 0;
  return next++;
}

void ComponentAdded(Component& component, int executionOrder, bool hasUpdate, bool hasLateUpdate) {
  Engine::Current().scheduler().Added(component, executionOrder, hasUpdate, hasLateUpdate);
}
}  // namespace detail

EngineOptions::EngineOptions() = default;
EngineOptions::EngineOptions(EngineOptions&&) noexcept = default;
EngineOptions& EngineOptions::operator=(EngineOptions&&) noexcept = default;
EngineOptions::~EngineOptions() = default;

struct Engine::Parts {
  explicit Parts(EngineOptions o) : options(std::move(o)) {}
  EngineOptions options;
  Log log;
  std::unique_ptr<Rng> rng;
  SceneManager scenes;
  ComponentScheduler scheduler;
  std::vector<std::unique_ptr<EngineService>> services;  // in the order made
};

Engine::Engine() : Engine(EngineOptions{}) {}

Engine::Engine(EngineOptions options)
    : parts_(new Parts(std::move(options))),
      options_(&parts_->options),
      log_(&parts_->log),
      scenes_(&parts_->scenes),
      scheduler_(&parts_->scheduler) {
  previousLog_ = Log::Current();
  log_->SetEcho(options_->echoLog);
  Log::SetCurrent(log_);
  parts_->rng = options_->rng ? std::move(options_->rng) : std::make_unique<Rng>(options_->seed);
  rng_ = parts_->rng.get();
  g_current = this;
}

Engine::~Engine() {
  // Teardown runs hooks that reach the engine through Current(): make sure that is this one,
  // even when a newer engine was made before this one went.
  Engine* const outer = g_current;
  g_current = this;
  Log::SetCurrent(log_);
  inFrame_ = false;
  scenes_->pendingLoad_.reset();
  // The active scene goes before the persistent nodes, and both before the services, so their
  // disable and destroy hooks can still reach what outlives them.
  if (scenes_->active_) UnloadScene(*scenes_->active_);
  UnloadScene(*scenes_->persistent_);
  scenes_->active_.reset();
  pollServices_.clear();
  frameServices_.clear();
  auto& owned = parts_->services;
  // Newest first. Each service leaves the list and the table before its destructor runs at the end
  // of the turn, while the older ones can still be looked up; one made meanwhile joins the list
  // and goes in a later turn.
  while (!owned.empty()) {
    std::unique_ptr<EngineService> last = std::move(owned.back());
    owned.pop_back();
    std::replace(services_.begin(), services_.end(), last.get(), static_cast<EngineService*>(nullptr));
  }
  scheduler_->Clear();
  g_current = outer == this ? nullptr : outer;
  Log::SetCurrent(outer && outer != this ? outer->log_ : previousLog_);
  delete parts_;
}

void Engine::LeaveForExit(Engine* engine) {
  assert(!g_leftForExit && "an engine was already left to the exit");
  g_leftForExit = engine;
  for (const auto& service : engine->parts_->services) service->LeaveForExit();
  engine->options_->store.reset();
  if (g_current == engine) g_current = nullptr;
  Log::SetCurrent(engine->previousLog_);
}

Engine& Engine::Current() {
  assert(g_current && "no engine is running");
  return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

void Engine::Adopt(std::size_t index, EngineService* service, FrameService* frame, FrameStep step, int order) {
  // Reached after the service's constructor has returned. If A's constructor asks for a new B, B
  // is listed first and A second, so A is destroyed before the B it uses.
  parts_->services.emplace_back(service);
  if (services_.size() <= index) services_.resize(index + 1, nullptr);
  services_[index] = service;
  if (frame) AddFrameService(frame, step, order);
}

void Engine::AddFrameService(FrameService* service, FrameStep step, int order) {
  std::vector<FrameEntry>& list = step == FrameStep::Poll ? pollServices_ : frameServices_;
  // Equal orders keep the order they were added in: with 10, 20, 20 in the list, another 20 goes
  // last and a 15 goes second.
  const auto at = std::find_if(list.begin(), list.end(), [order](const FrameEntry& e) { return e.order > order; });
  list.insert(at, FrameEntry{service, order});
}

void Engine::RemoveFrameService(FrameService* service) {
  for (auto* list : {&pollServices_, &frameServices_}) {
    std::erase_if(*list, [service](const FrameEntry& e) { return e.service == service; });
  }
}

// By index: a service made or removed during an update changes the list.
void Engine::UpdateAll(const std::vector<FrameEntry>& services) {
  for (std::size_t i = 0; i < services.size(); ++i) services[i].service->FrameUpdate();
}

void Engine::Step() { Step(options_->fixedDeltaTime); }

void Engine::Step(double deltaTime) {
  using Clock = std::chrono::steady_clock;
  using Milliseconds = std::chrono::duration<double, std::milli>;
  const bool timed = options_->timeFrames;
  const Clock::time_point begin = timed ? Clock::now() : Clock::time_point{};
  inFrame_ = true;
  // The clocks add the float steps the frame reports, so every build counts the same time.
  // The steps pass through volatile floats because GCC 12 at -O2 pairs the two sums into one
  // vector add and feeds it the double step before its rounding to float.
  const volatile float unscaledStep = static_cast<float>(deltaTime);
  // A step of 0.02 at time scale 0.5 moves time by about 0.01 and unscaledTime by about 0.02. At
  // scale 0 time stands still, yet the frame is counted and the hooks run.
  const volatile float scaledStep = static_cast<float>(deltaTime * time_.timeScale);
  time_.unscaledDeltaTime = unscaledStep;
  time_.deltaTime = scaledStep;
  time_.unscaledTime += static_cast<double>(time_.unscaledDeltaTime);
  time_.time += static_cast<double>(time_.deltaTime);
  ++time_.frameCount;

  UpdateAll(pollServices_);
  scheduler_->BeginFrame();
  scheduler_->Pass(FramePhase::Update);
  UpdateAll(frameServices_);
  scheduler_->Pass(FramePhase::LateUpdate);
  scheduler_->ProcessDestroyQueue();
  // A loop, because hooks run by a load may request another one. The request is copied and cleared
  // first, so a new one set during the load is not wiped and is served on the next turn.
  while (scenes_->pendingLoad_) {
    const std::string name = *scenes_->pendingLoad_;
    scenes_->pendingLoad_.reset();
    LoadSceneNow(name);
  }
  inFrame_ = false;
  if (!timed) {
    if (renderer_) renderer_->Draw();
    return;
  }
  const Clock::time_point updated = Clock::now();
  timings_.updateMs = Milliseconds(updated - begin).count();
  timings_.drawMs = 0.0;
  if (renderer_) {
    renderer_->Draw();
    timings_.drawMs = Milliseconds(Clock::now() - updated).count();
  }
}

void Engine::ResizeScreen(int width, int height) {
  options_->screenWidth = std::max(1, width);
  options_->screenHeight = std::max(1, height);
}

void Engine::LoadSceneNow(std::string name) {  // by value: the name may be the old scene's
  // Looked up before anything is torn down, so an unknown name leaves the current scene running.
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
  scheduler_->BeginBuild();
  builder(*scenes_->active_);
  scheduler_->EndBuild();
}

void Engine::UnloadScene(Scene& scene) {
  std::vector<Node*> roots;
  // Copied first because Destroy runs disable hooks, which may change the scene's roots. The
  // pointers stay valid through the second loop, since Destroy only queues and ProcessDestroyQueue
  // does the freeing.
  for (std::size_t i = 0; i < scene.rootCount(); ++i) roots.push_back(&scene.root(i));
  for (Node* root : roots) Destroy(root);
  scheduler_->ProcessDestroyQueue();
}

// Builds nest. Called from a scene builder, this closes only its own list, so the template's
// components get their hooks before those the scene builder attached directly.
Node& Instantiate(const Template& tmpl, Node& parent) {
  ComponentScheduler& scheduler = Engine::Current().scheduler();
  scheduler.BeginBuild();
  Node& built = tmpl(parent);
  scheduler.EndBuild();
  return built;
}

// Creation hooks run but enable hooks do not: Refresh finds the node inactive and the components
// already so, and returns. They join no phase list or start queue until the node is activated.
Node& InstantiateInactive(const Template& tmpl, Node& parent) {
  ComponentScheduler& scheduler = Engine::Current().scheduler();
  scheduler.BeginBuild();
  Node& built = tmpl(parent);
  // Nothing built is enabled before EndBuild, so no hook runs here.
  built.SetActive(false);
  scheduler.EndBuild();
  return built;
}

void Destroy(Object* object) {
  if (!object || !object->IsAlive()) return;
  ComponentScheduler& scheduler = Engine::Current().scheduler();
  if (auto* node = dynamic_cast<Node*>(object)) {
    if (node->isSceneRoot_) return;
    struct Marker {
      static void MarkDead(Node& n) {
        n.MarkDead();
        for (auto& c : n.components_) c->MarkDead();
        for (auto& child : n.children_) MarkDead(*child);
      }
      static void Disable(ComponentScheduler& s, Node& n) {
        for (auto& c : n.components_) s.Refresh(*c);
        for (auto& child : n.children_) Disable(s, *child);
      }
    };
    // Two walks, so that the whole tree reads as dead before the first OnDisable runs. If a
    // parent's OnDisable destroys its child, that call returns at the top, and the child is freed
    // with the tree instead of being queued a second time.
    Marker::MarkDead(*node);
    Marker::Disable(scheduler, *node);
  } else {
    auto* c = static_cast<Component*>(object);
    c->MarkDead();
    scheduler.Refresh(*c);
  }
  scheduler.QueueDestroy(*object);
}

}  // namespace engine
