#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Analytics.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace engine {
class Engine;
}

namespace app {

// What a run keeps in its save directory: the store and the analytics file, and what
// opening them had to say (a damaged file moved aside) before the engine and its log exist.
struct SaveStorage {
  std::shared_ptr<engine::KeyValueStore> store;
  std::unique_ptr<engine::AnalyticsSink> analytics;
  std::vector<engine::LogLine> messages;
};

// Opens the save directory (created when missing). On failure the store is null and
// `error` says why.
SaveStorage OpenSaveStorage(const std::string& directory, std::string& error);
// Writes the opening's messages to the engine's log.
void HandOverMessages(const SaveStorage& storage, engine::Engine& engine);

std::shared_ptr<engine::KeyValueStore> NewMemoryStore();

}  // namespace app
