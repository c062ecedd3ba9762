// One headless frame of the boiler scene with 200 live cracks checking for water every frame
// and 750 placed weld marks: with the first run's one welder, and at full load (11 routes of
// 10 welders of mixed levels, the most the default tuning allows).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/BenchScene.h"
#include "game/weld/WeldSystemController.h"

namespace {

// 110 welders over levels 1 to 5.
constexpr const char* kFullLayout = R"({"routeCount":11,"welderCounts":[30,25,20,20,15]})";

void RunFrames(benchmark::State& state, const std::string& layout) {
  auto engine = bench::LoadBoilerScene(layout);
  if (!engine) {
    state.SkipWithError("the tuning files cannot be read");
    return;
  }
  bench::PlaceAllCracksAndMarks();
  for (int i = 0; i < 120; ++i) engine->Step();  // the marks cool, the water rises
  const std::size_t before = bench::Allocations();
  for (auto _ : state) engine->Step();
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
  auto* weld = engine::SceneManager::FindObjectOfType<WeldSystemController>();
  state.counters["welders"] = weld ? weld->GetActiveWelderCount() : 0;
  state.counters["routes"] = weld ? static_cast<double>(weld->GetActiveRoutes().size()) : 0;
}

void BM_BoilerFrame(benchmark::State& state) { RunFrames(state, ""); }
void BM_FullLoadFrame(benchmark::State& state) { RunFrames(state, kFullLayout); }

}  // namespace

BENCHMARK(BM_BoilerFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullLoadFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
