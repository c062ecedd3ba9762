#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Engine::Current().RefreshActive(*this);
}

void Component::StartRoutine(const Routine& routine) {
  if (!active_) {
    Log::Warning("Routine not started: a component on '" + node_->name() + "' is not active");
    return;
  }
  Engine& e = Engine::Current();
  const FrameTime& t = e.frameTime();
  e.routines().Start(*this, routineEpoch_, routine, t.frameCount, t.time, t.unscaledTime);
}

}  // namespace engine
