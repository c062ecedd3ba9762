/*
 * Flips the enabled flag, then has the scheduler settle the active state and run any hook.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentScheduler.h"
#include "engine/core/Engine.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Engine::Current().scheduler().Refresh(*this);
}

}  // namespace engine
