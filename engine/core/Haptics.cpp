/*
 * Fetches the current engine's haptic counter, made on first use, where Engine is complete.
 */
#include "engine/core/Haptics.h"

#include "engine/core/Engine.h"

namespace engine {

Haptics& Haptics::Current() { return Engine::Current().Service<Haptics>(); }

}  // namespace engine
