// Any text stored under the weld layout key loads without a crash or a sanitizer report,
// and the record that comes out can be changed and written again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SaveStore.h"
#include "game/weld/WeldSystemSaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::EngineOptions options;
  options.echoLog = false;
  engine::Engine engine(std::move(options));
  engine.Service<engine::SaveStore>().store().SetString(WeldSystemSaveData::kStoreKey, std::string(reinterpret_cast<const char*>(data), size));
  constexpr int kMaxMergeLevel = 5;
  WeldSystemSaveData layout = WeldSystemSaveData::InitWeldSystemSaveData(kMaxMergeLevel);
  layout.IncreaseRouteCountOnSaveData();
  for (int level = 1; level <= kMaxMergeLevel + 1; ++level) {
    layout.AddWelderInfoToSaveData(level);
    layout.RemoveWelderInfoFromSaveData(level);
  }
  (void)layout.GetActiveWeldLevelCountsDataList();
  return 0;
}
