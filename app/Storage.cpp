/*
 * Opens the key-value store and the analytics sink of a save directory before an engine exists,
 * and carries the log lines of that opening over to the engine's log later. A caller checks the
 * store for null, builds the engine on it and then hands over the messages.
 */
#include "app/Storage.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/platform/AnalyticsFileSink.h"
#include "engine/platform/SaveDirectory.h"
#ifdef BOILERWORKS_HAS_SQLITE
#include "engine/platform/SqliteStore.h"
#endif
#include "engine/store/MemoryStore.h"

namespace app {

SaveStorage OpenSaveStorage(const std::string& directory, std::string& error) {
  SaveStorage storage;
#ifndef BOILERWORKS_HAS_SQLITE
  error = "cannot use the save directory '" + directory + "': this build keeps no save files (it has no SQLite)";
  return storage;
#else
  std::string why;
  if (!engine::EnsureDirectory(directory, &why)) {
    error = "cannot use the save directory '" + directory + "': " + why;
    return storage;
  }
  const std::filesystem::path dir(directory);
  engine::Log opening;
  opening.SetEcho(false);
  // The local log is current only while the store and the sink are made, so their lines collect in
  // it. The outer log must be put back before the return, or the current log would point at a
  // destroyed object.
  engine::Log* outer = engine::Log::Current();
  engine::Log::SetCurrent(&opening);
  storage.store = engine::SqliteStore::Open((dir / engine::kStoreFileName).string(), why);
  // Only beside a store: a refused save directory gets nothing written to it.
  if (storage.store) {
    storage.analytics = std::make_unique<engine::AnalyticsFileSink>((dir / engine::kAnalyticsFileName).string());
  }
  engine::Log::SetCurrent(outer);
  storage.messages = opening.Lines();
  if (!storage.store) error = "cannot use the save directory '" + directory + "': " + why;
  return storage;
#endif
}

void HandOverMessages(const SaveStorage& storage, engine::Engine& engine) {
  for (const auto& line : storage.messages) engine.log().Write(line.level, line.text);
}

std::shared_ptr<engine::KeyValueStore> NewMemoryStore() { return std::make_shared<engine::MemoryStore>(); }

}  // namespace app
