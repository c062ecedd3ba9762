// One headless frame at full load: 11 routes of 10 welders of mixed levels (the most the
// default tuning allows), 200 live cracks and 750 placed weld marks.
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/store/MemoryStore.h"
#include "game/boiler/Crack.h"
#include "game/boiler/Weld.h"
#include "game/pools/CrackPoolManager.h"
#include "game/pools/WeldPoolManager.h"
#include "game/weld/WeldSystemController.h"
#include "scene/BoilerScene.h"

namespace {

// 110 welders over levels 1 to 5.
constexpr const char* kFullLayout = R"({"routeCount":11,"welderCounts":[30,25,20,20,15]})";

// Returns null when the tuning files cannot be read, so callers must test the result before
// stepping it. The layout has to be in the store before the scene loads and takes its first step,
// because that step builds the routes from it.
std::unique_ptr<engine::Engine> FullScene() {
  auto tuning = std::make_shared<TuningSet>();
  std::string error;
  if (!LoadTuningSet(scene::TuningDirectory(), *tuning, error)) return nullptr;
  auto store = std::make_shared<engine::MemoryStore>();
  store->SetString("WeldSystemSaveData", kFullLayout);
  engine::EngineOptions options;
  options.echoLog = false;
  options.store = store;
  auto engine = std::make_unique<engine::Engine>(std::move(options));
  scene::RegisterBoilerScene(engine->scenes(), tuning);
  engine->LoadSceneNow(scene::kBoilerSceneName);
  engine->Step();  // pools fill, the layout is built
  return engine;
}

// Needs the scene's first step to have run, since that fills both pools. Each loop drains its pool
// until the fetch returns null.
void PlaceCracksAndMarks() {
  CrackPoolManager& cracks = *CrackPoolManager::Instance();
  WeldPoolManager& welds = *WeldPoolManager::Instance();
  std::vector<Crack*> placed;
  engine::Node* holder = nullptr;
  while (Crack* crack = cracks.FetchFromPool()) {
    // The first crack's parent, read before any spawn, becomes the holder for all of them.
    if (!holder) holder = crack->node().parent();
    // Tough cracks, so that the welders weld them through the whole measurement.
    crack->SpawnFromPool(*holder, {0.0f, engine::Random::Range(0.0f, 9.0f), 0.0f},
                         {0.0f, engine::Random::Range(0.0f, 359.0f), 0.0f}, 1000000, 1, false, nullptr);
    placed.push_back(crack);
  }
  std::size_t i = 0;
  while (Weld* weld = welds.FetchFromPool()) {
    // Deals the marks out in turn: with 200 cracks and 750 marks, cracks 0 to 149 get four each
    // and the other 50 get three. The modulo needs at least one placed crack.
    Crack& crack = *placed[i++ % placed.size()];
    crack.AddWeldToList(weld);
    weld->SpawnFromPool(*crack.GetWeldHolder(), {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, crack,
                        crack.boilerSpawnParent.get());
  }
}

void BM_FullLoadFrame(benchmark::State& state) {
  auto engine = FullScene();
  if (!engine) {
    state.SkipWithError("the tuning files cannot be read");
    return;
  }
  PlaceCracksAndMarks();
  // These frames run before the allocation count is read, so neither their time nor their
  // allocations reach the result.
  for (int i = 0; i < 120; ++i) engine->Step();
  const std::size_t before = bench::Allocations();
  for (auto _ : state) engine->Step();
  // Averaged over the iterations: 500 allocations in 1000 frames show as 0.5.
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
  auto* weld = engine::SceneManager::FindObjectOfType<WeldSystemController>();
  // Shows whether the layout really loaded: 110 welders and 11 routes are expected, and 0 means no
  // controller was found.
  state.counters["welders"] = weld ? weld->GetActiveWelderCount() : 0;
  state.counters["routes"] = weld ? static_cast<double>(weld->GetActiveRoutes().size()) : 0;
}

}  // namespace

BENCHMARK(BM_FullLoadFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
