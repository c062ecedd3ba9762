#pragma once
#include <memory>
#include <string>

#include "engine/core/Analytics.h"
#include "engine/store/KeyValueStore.h"

namespace app {

// What a run keeps in its save directory: the store and the analytics file.
struct SaveStorage {
  std::shared_ptr<engine::KeyValueStore> store;
  std::unique_ptr<engine::AnalyticsSink> analytics;
};

// Opens the save directory (created when missing). On failure the store is null and
// `error` says why.
SaveStorage OpenSaveStorage(const std::string& directory, std::string& error);

std::shared_ptr<engine::KeyValueStore> NewMemoryStore();

}  // namespace app
