#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class Component;

// Starts a delayed routine owned by the component. It dies, never calling, when the owner is
// disabled or destroyed or its node deactivated. Ignored, with a warning, when the owner is
// not active.
void StartRoutine(Component& owner, const Routine& routine);

// Keeps the running routines of one engine and resumes them once per frame, after the
// per-frame steps and before the other frame services (the tweens).
class RoutineRunner : public EngineService, public FrameService {
 public:
  static constexpr int kFrameOrder = -1;

  explicit RoutineRunner(Engine& engine) : engine_(engine) {}
  void FrameUpdate() override;

  void Start(Component& owner, std::uint32_t ownerEpoch, const Routine& routine, std::int64_t frame,
             double scaledTime, double realTime);
  // Calls the actions that are due; drops routines whose owner went away.
  void Resume(std::int64_t frame, double scaledTime, double realTime);
  std::size_t count() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    Ref<Component> owner;
    std::uint32_t epoch;
    Routine routine;
    std::int64_t startFrame;
    double startTime;
    bool done = false;
  };
  bool OwnerGone(const Entry& e) const;
  Engine& engine_;
  std::vector<Entry> entries_;
};

}  // namespace engine
