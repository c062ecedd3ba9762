// One headless frame of the boiler scene with 200 live cracks checking for water every
// frame and 750 placed weld marks.
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/boiler/Crack.h"
#include "game/boiler/Weld.h"
#include "game/pools/CrackPoolManager.h"
#include "game/pools/WeldPoolManager.h"
#include "scene/BoilerScene.h"

namespace {

std::unique_ptr<engine::Engine> LoadedScene() {
  auto tuning = std::make_shared<TuningSet>();
  std::string error;
  if (!LoadTuningSet(scene::TuningDirectory(), *tuning, error)) return nullptr;
  engine::EngineOptions options;
  options.echoLog = false;
  auto engine = std::make_unique<engine::Engine>(std::move(options));
  scene::RegisterBoilerScene(engine->scenes(), tuning);
  engine->LoadSceneNow(scene::kBoilerSceneName);
  engine->Step();  // the pools fill
  return engine;
}

// Every crack of the pool on the wall, and every weld mark on them.
void PlaceEverything() {
  CrackPoolManager& cracks = *CrackPoolManager::Instance();
  WeldPoolManager& welds = *WeldPoolManager::Instance();
  std::vector<Crack*> placed;
  engine::Node* holder = nullptr;
  while (Crack* crack = cracks.FetchFromPool()) {
    if (!holder) holder = crack->node().parent();
    const float height = engine::Random::Range(0.0f, 9.0f);
    const float angle = engine::Random::Range(0.0f, 359.0f);
    crack->SpawnFromPool(*holder, {0.0f, height, 0.0f}, {0.0f, angle, 0.0f}, 1000, 1, false, nullptr);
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

void BM_BoilerFrame(benchmark::State& state) {
  auto engine = LoadedScene();
  if (!engine) {
    state.SkipWithError("the tuning files cannot be read");
    return;
  }
  PlaceEverything();
  for (int i = 0; i < 120; ++i) engine->Step();  // the marks cool, the water rises
  const std::size_t before = bench::Allocations();
  for (auto _ : state) engine->Step();
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
  state.counters["cracks"] = static_cast<double>(CrackPoolManager::Instance()->stock().size());
}

}  // namespace

BENCHMARK(BM_BoilerFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
