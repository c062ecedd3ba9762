/*
 * Turns a start request into an entry stamped with the owner's epoch, the frame and a clock
 * reading, then tests that stamp once per frame. During a pass finished entries are only marked,
 * and they are erased after it, so indices stay valid while actions add routines.
 */
#include "engine/routine/RoutineRunner.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void StartRoutine(Component& owner, const Routine& routine) {
  if (!owner.isActiveAndEnabled()) {
    Log::Warning("Routine not started: a component on '" + owner.node().name() + "' is not active");
    return;
  }
  Engine& e = Engine::Current();
  const FrameTime& t = e.frameTime();
  e.Service<RoutineRunner>().Start(owner, owner.routineEpoch(), routine, t.frameCount, t.time, t.unscaledTime);
}

void RoutineRunner::FrameUpdate() {
  const FrameTime& t = engine_.frameTime();
  Resume(t.frameCount, t.time, t.unscaledTime);
}

void RoutineRunner::Start(Component& owner, std::uint32_t ownerEpoch, const Routine& routine, std::int64_t frame,
                          double scaledTime, double realTime) {
  // Must be the same clock that Resume compares with for this kind of wait; frame waits ignore it.
  const double start = routine.wait() == Routine::Wait::RealSeconds ? realTime : scaledTime;
  entries_.push_back({Ref<Component>(&owner), ownerEpoch, routine, frame, start});
}

bool RoutineRunner::OwnerGone(const Entry& e) const {
  Component* c = e.owner.get();
  // A differing epoch ends the routine even when the owner is active again by now.
  return !c || !c->isActiveAndEnabled() || c->routineEpoch() != e.epoch;
}

void RoutineRunner::Resume(std::int64_t frame, double scaledTime, double realTime) {
  // Routines started by an action land at the end and are not due this frame.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (OwnerGone(entries_[i])) {
      entries_[i].done = true;
      continue;
    }
    const Entry& e = entries_[i];
    // Even a wait of 0 frames or 0 seconds is held to a later frame: started in frame 10, it fires
    // in frame 11 at the earliest.
    if (frame <= e.startFrame) continue;
    bool due = false;
    switch (e.routine.wait()) {
      case Routine::Wait::Frames: due = frame - e.startFrame >= e.routine.frames(); break;
      case Routine::Wait::ScaledSeconds: due = scaledTime - e.startTime >= e.routine.seconds(); break;
      case Routine::Wait::RealSeconds: due = realTime - e.startTime >= e.routine.seconds(); break;
    }
    if (!due) continue;
    entries_[i].done = true;
    // Taken out of the list: the action may start routines, which may move the list.
    const std::function<void()> action = entries_[i].routine.TakeAction();
    if (action) action();
  }
  std::erase_if(entries_, [](const Entry& e) { return e.done; });
}

}  // namespace engine
