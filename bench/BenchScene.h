#pragma once
// The boiler scene for the frame benchmarks, with every crack and weld mark of the pools placed.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/Random.h"
#include "engine/store/MemoryStore.h"
#include "game/boiler/Crack.h"
#include "game/boiler/Weld.h"
#include "game/pools/CrackPoolManager.h"
#include "game/pools/WeldPoolManager.h"
#include "scene/BoilerScene.h"

namespace bench {

// 110 welders over levels 1 to 5 on 11 routes: the most the default tuning allows.
inline constexpr const char* kFullLayout = R"({"routeCount":11,"welderCounts":[30,25,20,20,15]})";

// The full layout's store with money for every purchase of the run (each raises the next
// price by a quarter), and the routes and income bought out, as a player at full load has them.
inline std::shared_ptr<engine::MemoryStore> FullLoadStore() {
  auto store = std::make_shared<engine::MemoryStore>();
  store->SetFloat("MONEY", 1e15f);
  store->SetInt("AddRoute", 10);
  store->SetInt("Income", 10);
  return store;
}

// The scene on an in-memory store (a fresh one when none is given) holding `layout` (none: a
// first run), after its first frame (the pools fill, the weld layout is built). Null when the
// tuning files cannot be read.
inline std::unique_ptr<engine::Engine> LoadBoilerScene(const std::string& layout = "",
                                                       std::shared_ptr<engine::MemoryStore> store = nullptr) {
  auto tuning = std::make_shared<TuningSet>();
  std::string error;
  if (!LoadTuningSet(scene::TuningDirectory(), *tuning, error)) return nullptr;
  if (!store) store = std::make_shared<engine::MemoryStore>();
  if (!layout.empty()) store->SetString("WeldSystemSaveData", layout);
  engine::EngineOptions options;
  options.echoLog = false;
  options.store = store;
  auto engine = std::make_unique<engine::Engine>(std::move(options));
  scene::RegisterBoilerScene(engine->scenes(), tuning);
  engine->LoadSceneNow(scene::kBoilerSceneName);
  engine->Step();
  return engine;
}

// Every crack of the pool on the wall (tough enough to last the measurement), and every
// weld mark of the pool on them.
inline void PlaceAllCracksAndMarks() {
  CrackPoolManager& cracks = *CrackPoolManager::Instance();
  WeldPoolManager& welds = *WeldPoolManager::Instance();
  std::vector<Crack*> placed;
  engine::Node* holder = nullptr;
  while (Crack* crack = cracks.FetchFromPool()) {
    if (!holder) holder = crack->node().parent();
    crack->SpawnFromPool(*holder, {0.0f, engine::Random::Range(0.0f, 9.0f), 0.0f},
                         {0.0f, engine::Random::Range(0.0f, 359.0f), 0.0f}, 1000000, 1, false, nullptr);
    placed.push_back(crack);
  }
  std::size_t i = 0;
  while (Weld* weld = welds.FetchFromPool()) {
    Crack& crack = *placed[i++ % placed.size()];
    crack.AddWeldToList(weld);
    weld->SpawnFromPool(*crack.GetWeldHolder(), {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, crack,
                        crack.boilerSpawnParent.get());
  }
}

}  // namespace bench
