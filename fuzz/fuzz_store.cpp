// Any bytes found as the save file open without a crash or a sanitizer report: either the
// store refuses them or moves them aside, or every value it reads passes through the game's
// checks of stored values and the weld layout's reader.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/Log.h"
#include "engine/platform/SaveDirectory.h"
#include "engine/platform/SqliteStore.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/StoredValues.h"
#include "game/weld/WeldSystemSaveData.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Directory() {
  static const fs::path dir = [] {
    std::string pattern = (fs::temp_directory_path() / "boilerworks-fuzz-store-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return fs::path(pattern);
  }();
  return dir;
}

void Empty(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& dir = Directory();
  Empty(dir);
  const std::string path = (dir / engine::kStoreFileName).string();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  engine::Log quiet;
  quiet.SetEcho(false);
  engine::Log::SetCurrent(&quiet);
  std::string error;
  std::shared_ptr<engine::KeyValueStore> store = engine::SqliteStore::Open(path, error);
  engine::Log::SetCurrent(nullptr);
  if (!store) return 0;

  engine::EngineOptions options;
  options.echoLog = false;
  options.store = store;
  engine::Engine engine(std::move(options));
  for (const auto& [key, value] : store->Entries()) {
    if (std::holds_alternative<float>(value)) {
      (void)StoredValues::LoadFloat(*store, key, 0.0f, 0.0f, StoredValues::kMaxMoney);
    } else {
      (void)StoredValues::LoadInt(*store, key, 0, 0, StoredValues::kMaxCount);
    }
  }
  WeldSystemSaveData layout = WeldSystemSaveData::InitWeldSystemSaveData(5);
  layout.IncreaseRouteCountOnSaveData();
  return 0;
}
