#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Analytics.h"
#include "engine/core/Haptics.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/EventSystem.h"

namespace engine {

// The engine's parts, each in its own header: a file includes the ones it uses.
class Analytics;
class AudioDevice;
class Haptics;
class Input;
class InputSource;
class KeyValueStore;
class Log;
class Rng;
class RoutineRunner;
namespace ui {
class EventSystem;
}

class Component;
class Node;
class Renderer;
class Scene;
class SceneManager;

// A service that lives as long as its engine (the tween manager, the physics world, ...).
// Made on first use through Engine::Service<S>(), from a constructor taking the engine;
// destroyed with the engine after every scene, newest first.
class EngineService {
 public:
  virtual ~EngineService() = default;
};

struct EngineOptions {
  // Out of line: the store and the generator are only declared here.
  EngineOptions();
  EngineOptions(EngineOptions&&) noexcept;
  EngineOptions& operator=(EngineOptions&&) noexcept;
  ~EngineOptions();

  // Fixed step of Step() without an argument.
  double fixedDeltaTime = 1.0 / 60.0;
  std::uint32_t seed = 1;
  int screenWidth = 540;
  int screenHeight = 960;
  // Log lines also go to standard error.
  bool echoLog = true;
  // The save store; an empty in-memory store when not given.
  std::shared_ptr<KeyValueStore> store;
  // Continue this generator instead of seeding a new one (a restart keeps the stream).
  std::unique_ptr<Rng> rng;
};

// How long the last Step took on a steady clock, in milliseconds: the frame's own work
// (steps 1 to 7) and the renderer's Draw (step 8, 0 without a renderer).
struct FrameTimings {
  double updateMs = 0.0;
  double drawMs = 0.0;
};

struct FrameTime {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  std::int64_t frameCount = 0;
};

// The engine: scenes, frame loop and services. One runs at a time and is reached through
// Current(). Destroying it destroys every scene and persistent node.
//
// One frame, Step(dt): (1) input sources poll, (2) pending first-frame steps, (3) OnUpdate,
// (4) delayed routines, (5) frame services (tweens), (6) OnLateUpdate, (7) deferred
// destruction and pending scene loads, (8) drawing.
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();

  // The end of a process without the scene's teardown: lets go of the store and of the
  // analytics sink (closing their files once nothing else holds them) and leaves everything
  // else to the operating system instead of destroying some tens of thousands of objects one
  // by one. No disable or destroy hook runs and no destructor of the scene: nothing here
  // needs one to keep its data, since every store write is committed and every analytics
  // line flushed when made. The engine stays reachable, so leak checkers do not count it.
  // Once per process, with nothing of the engine used afterwards.
  static void LeaveForExit(std::unique_ptr<Engine> engine);

  void Step();
  void Step(double deltaTime);
  bool inFrame() const { return inFrame_; }

  SceneManager& scenes() { return *scenes_; }
  Log& log() { return *log_; }
  Rng& rng() { return *rng_; }
  KeyValueStore& store() { return *store_; }
  const std::shared_ptr<KeyValueStore>& storeHandle() const { return store_; }
  Analytics& analytics() { return *analytics_; }
  Haptics& haptics() { return *haptics_; }
  AudioDevice& audio() { return *audio_; }
  void SetAudioDevice(std::unique_ptr<AudioDevice> device);
  Input& input() { return *input_; }
  ui::EventSystem& eventSystem() { return *eventSystem_; }
  void AddInputSource(InputSource* source) { inputSources_.push_back(source); }
  void SetRenderer(Renderer* renderer) { renderer_ = renderer; }
  RoutineRunner& routines() { return *routines_; }
  FrameTime& frameTime() { return time_; }
  const FrameTimings& lastFrameTimings() const { return timings_; }
  const EngineOptions& options() const { return options_; }
  // A new size of the screen in pixels (a browser window or a phone turned): read by the
  // canvases, the cameras and the renderer from the next frame on. Sides below 1 are 1.
  void ResizeScreen(int width, int height);
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // A service updated once per frame at step (5), in the order added (the tween manager).
  class FrameService {
   public:
    virtual ~FrameService() = default;
    virtual void FrameUpdate() = 0;
  };
  void AddFrameService(FrameService* service) { frameServices_.push_back(service); }
  void RemoveFrameService(FrameService* service);

  // The engine's one service of type S, made on first use; a service that is also a
  // FrameService is updated at step (5) from then on.
  template <class S>
  S& Service();

  // Builds a template under the parent, then runs the creation and enable hooks of what
  // it built, in build order. Returns the top node built.
  Node& Instantiate(const Template& tmpl, Node& parent);
  // The same with the top node built inactive: the creation hooks run, no enable hook does
  // and nothing is listed for the frame until the node is activated (a pool's stock, parked
  // as soon as it is made, costs no enabling and disabling of every part).
  Node& InstantiateInactive(const Template& tmpl, Node& parent);
  // Loads a scene at once (outside a frame): destroys the old one, builds the new one.
  void LoadSceneNow(std::string name);

  // Plumbing for Node, Component and Destroy.
  void ComponentAdded(Component& component, int executionOrder);
  void RefreshActive(Component& component);
  void QueueDestroy(Object& object);
  void ProcessDestroyQueue();

 private:
  static bool ExecutesBefore(const Component* a, const Component* b);
  void RunPendingStarts();
  void MergePendingComponents();
  // Runs one hook of every listed component that is active and started, in order.
  void Pass(void (Component::*hook)());
  void DropInactive();
  void List(Component& c);
  void UnloadScene(Scene& scene);
  void BeginBuild();
  void EndBuild();
  void RunCreate(Component& component);
  void DestroyHooks(Object& object);
  void TreeDestroyHooks(Node& node);
  void DestroyHook(Component& component);

  EngineOptions options_;
  std::unique_ptr<Log> log_;
  Log* previousLog_ = nullptr;
  std::unique_ptr<Rng> rng_;
  std::shared_ptr<KeyValueStore> store_;
  std::unique_ptr<Analytics> analytics_;
  std::unique_ptr<Haptics> haptics_;
  std::unique_ptr<AudioDevice> audio_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<ui::EventSystem> eventSystem_;
  std::vector<InputSource*> inputSources_;
  Renderer* renderer_ = nullptr;
  std::unique_ptr<RoutineRunner> routines_;
  std::vector<FrameService*> frameServices_;
  template <class S>
  struct ServiceKey {
    static inline const char id = 0;
  };
  std::vector<std::pair<const void*, std::unique_ptr<EngineService>>> services_;
  FrameTime time_;
  FrameTimings timings_;
  int targetFrameRate_ = -1;
  bool inFrame_ = false;

  std::unique_ptr<SceneManager> scenes_;
  std::uint64_t nextSequence_ = 1;
  // Components made before the current frame began have a sequence below this.
  std::uint64_t mergedBelow_ = 1;
  // The active components in (execution order, creation order); one made during the frame
  // and active waits in pending until the next frame begins (one made inactive is never
  // pending, so a pool's parked stock costs nothing here). One that goes inactive stays
  // listed until the next pass begins (it is skipped meanwhile); one that becomes active is
  // listed at once, so a pass in progress reaches it when it comes after the one running.
  std::vector<Component*> components_;
  std::size_t cursor_ = 0;
  bool passing_ = false;
  bool stale_ = false;
  std::vector<Component*> pending_;
  std::vector<Ref<Component>> startQueue_;
  std::vector<Component*> dueStarts_;      // RunPendingStarts' lists, kept for their storage
  std::vector<Ref<Component>> dueRefs_;
  std::vector<std::vector<Ref<Component>>> buildStack_;
  std::vector<std::vector<Ref<Component>>> spareBuilds_;  // emptied lists of finished builds
  std::vector<Object*> destroyQueue_;
};

template <class S>
S& Engine::Service() {
  static_assert(std::is_base_of_v<EngineService, S>, "engine services derive from EngineService");
  const void* key = &ServiceKey<S>::id;
  for (auto& [k, service] : services_) {
    if (k == key) return static_cast<S&>(*service);
  }
  auto owned = std::make_unique<S>(*this);
  S& service = *owned;
  services_.emplace_back(key, std::move(owned));
  if constexpr (std::is_base_of_v<FrameService, S>) AddFrameService(&service);
  return service;
}

// Builds a template under the parent (see Engine::Instantiate).
inline Node& Instantiate(const Template& tmpl, Node& parent) { return Engine::Current().Instantiate(tmpl, parent); }
inline Node& InstantiateInactive(const Template& tmpl, Node& parent) {
  return Engine::Current().InstantiateInactive(tmpl, parent);
}

}  // namespace engine
