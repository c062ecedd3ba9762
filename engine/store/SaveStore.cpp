/*
 * Chooses the store once, at construction, and shares ownership of it when it comes from the
 * engine's options.
 */
#include "engine/store/SaveStore.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/store/MemoryStore.h"

namespace engine {

SaveStore::SaveStore(Engine& engine)
    : store_(engine.options().store ? engine.options().store : std::make_shared<MemoryStore>()) {}

KeyValueStore& SaveStore::Current() { return Engine::Current().Service<SaveStore>().store(); }

}  // namespace engine
