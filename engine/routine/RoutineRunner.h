#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class Component;

// Keeps the running routines of one engine and resumes them once per frame.
class RoutineRunner {
 public:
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
  std::vector<Entry> entries_;
};

}  // namespace engine
