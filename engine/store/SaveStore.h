#pragma once
#include <memory>

#include "engine/core/EngineService.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

// The engine's save store as a service: the store of the engine's options, or an empty
// in-memory store when none was given.
class SaveStore : public EngineService {
 public:
  explicit SaveStore(Engine& engine);
  // The current engine's store.
  static KeyValueStore& Current();

  KeyValueStore& store() { return *store_; }
  const std::shared_ptr<KeyValueStore>& handle() const { return store_; }
  // Lets go of the store, which closes its file once nothing else holds it: every write
  // was committed when made.
  void LeaveForExit() override { store_.reset(); }

 private:
  std::shared_ptr<KeyValueStore> store_;
};

}  // namespace engine
