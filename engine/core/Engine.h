#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/FrameTime.h"

namespace engine {

// The engine's parts, each in its own header: a file includes the ones it uses.
class ComponentScheduler;
class Log;
class Renderer;
class Rng;
class Scene;
class SceneManager;
struct EngineOptions;

// The engine: the frame loop, the scenes, the component scheduler and a table of services
// (the store, input, audio, routines, tweens, physics, ...: Service<S>()). One runs at a
// time and is reached through Current(). Destroying it destroys every scene and persistent
// node, then every service.
//
// One frame, Step(dt): (1) the poll services (input sources), (2) pending first-frame steps,
// (3) OnUpdate, (4) and (5) the frame services in their order (routines, then tweens and the
// rest), (6) OnLateUpdate, (7) deferred destruction and pending scene loads, (8) drawing.
class Engine {
 public:
  Engine();
  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();

  // The end of a process without the scene's teardown: takes the engine, has every service
  // let go of its files (the store's, the analytics sink's) and leaves everything else to
  // the operating system instead of destroying some tens of thousands of objects one by one.
  // No disable or destroy hook runs and no destructor of the scene: nothing here needs one
  // to keep its data, since every store write is committed and every analytics line flushed
  // when made. The engine stays reachable, so leak checkers do not count it. Once per
  // process, with nothing of the engine used afterwards.
  static void LeaveForExit(Engine* engine);

  void Step();
  void Step(double deltaTime);
  bool inFrame() const { return inFrame_; }

  SceneManager& scenes() { return *scenes_; }
  ComponentScheduler& scheduler() { return *scheduler_; }
  Log& log() { return *log_; }
  Rng& rng() { return *rng_; }
  void SetRenderer(Renderer* renderer) { renderer_ = renderer; }
  FrameTime& frameTime() { return time_; }
  const FrameTimings& lastFrameTimings() const { return timings_; }
  const EngineOptions& options() const { return *options_; }
  // A new size of the screen in pixels (a browser window or a phone turned): read by the
  // canvases, the cameras and the renderer from the next frame on. Sides below 1 are 1.
  void ResizeScreen(int width, int height);
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // The engine's one service of type S, made on first use; a service that is also a
  // FrameService is updated each frame from then on, at its step and in its order.
  template <class S>
  S& Service();
  void AddFrameService(FrameService* service, FrameStep step, int order);
  void RemoveFrameService(FrameService* service);

  // Loads a scene at once (outside a frame): destroys the old one, builds the new one.
  void LoadSceneNow(std::string name);

 private:
  struct Parts;
  struct FrameEntry {
    FrameService* service;
    int order;
  };
  void Adopt(std::size_t index, EngineService* service, FrameService* frame, FrameStep step, int order);
  void UnloadScene(Scene& scene);
  static void UpdateAll(const std::vector<FrameEntry>& services);

  Parts* parts_;  // owns the options, the log, the generator, the scenes and the services
  EngineOptions* options_;
  Log* log_;
  Log* previousLog_ = nullptr;
  Rng* rng_;
  SceneManager* scenes_;
  ComponentScheduler* scheduler_;
  Renderer* renderer_ = nullptr;
  std::vector<EngineService*> services_;  // by detail::ServiceIndex, null where not made
  std::vector<FrameEntry> pollServices_;
  std::vector<FrameEntry> frameServices_;
  FrameTime time_;
  FrameTimings timings_;
  int targetFrameRate_ = -1;
  bool inFrame_ = false;
};

template <class S>
S& Engine::Service() {
  static_assert(std::is_base_of_v<EngineService, S>, "engine services derive from EngineService");
  const std::size_t index = detail::ServiceIndex<S>();
  if (index < services_.size() && services_[index]) return static_cast<S&>(*services_[index]);
  S* made = new S(*this);  // Adopt hands it to the engine's owned list first thing
  FrameService* frame = nullptr;
  if constexpr (std::is_base_of_v<FrameService, S>) frame = made;
  Adopt(index, made, frame, detail::FrameStepOf<S>(), detail::FrameOrderOf<S>());
  return *made;
}

}  // namespace engine
