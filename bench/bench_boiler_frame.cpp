// One headless frame of the boiler scene with 200 live cracks checking for water every frame
// and 750 placed weld marks: with the first run's one welder, and at full load (11 routes of
// 10 welders of mixed levels, the most the default tuning allows).
//
// And a frame of the full load in play: the game spawns its own cracks, which leak while the
// water reaches them and die under the welders and the taps; a player taps the toughest crack
// through the engine's input every tenth of a second, sells every ten seconds, merges every
// two seconds (the merged welders fly together) and refills the routes, each purchase raising
// its price; cracks, welds, purchases and sales play their sounds.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/BenchPlayer.h"
#include "bench/BenchScene.h"
#include "engine/audio/AudioOutput.h"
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

// A minute of play is measured after twenty seconds of it, by which time cracks have spawned,
// leaked and been welded shut many times over, with their weld marks.
constexpr int kPlayWarmUpFrames = 1200;
constexpr int kPlayFrames = 3600;

// The full layout with money for every purchase of the run (each raises the next price by a
// quarter), and the routes and income bought out, as a player at full load has them.
std::shared_ptr<engine::MemoryStore> FullLoadStore() {
  auto store = std::make_shared<engine::MemoryStore>();
  store->SetFloat("MONEY", 1e15f);
  store->SetInt("AddRoute", 10);
  store->SetInt("Income", 10);
  return store;
}

void BM_FullLoadPlayFrame(benchmark::State& state) {
  auto engine = bench::LoadBoilerScene(kFullLayout, FullLoadStore());
  if (!engine) {
    state.SkipWithError("the tuning files cannot be read");
    return;
  }
  bench::BenchPlayer player(*engine, kPlayWarmUpFrames + static_cast<std::size_t>(state.max_iterations));
  if (!player.ready()) {
    state.SkipWithError("the scene has no boiler or upgrade panel");
    return;
  }
  for (int i = 0; i < kPlayWarmUpFrames; ++i) {
    player.Frame();
    engine->Step();
  }
  player.ResetTally();
  const std::uint64_t sounds = engine->Service<engine::AudioOutput>().device().totalPlays();
  const std::size_t before = bench::Allocations();
  for (auto _ : state) {
    player.Frame();
    engine->Step();
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
  // What the measured minute held.
  const bench::BenchPlayer::Tally& tally = player.tally();
  state.counters["taps"] = static_cast<double>(tally.taps);
  state.counters["welded"] = static_cast<double>(tally.cracksWelded);
  state.counters["merges"] = static_cast<double>(tally.merges);
  state.counters["added"] = static_cast<double>(tally.welders);
  state.counters["sales"] = static_cast<double>(tally.sales);
  state.counters["sounds"] = static_cast<double>(engine->Service<engine::AudioOutput>().device().totalPlays() - sounds);
  auto* weld = engine::SceneManager::FindObjectOfType<WeldSystemController>();
  state.counters["welders"] = weld ? weld->GetActiveWelderCount() : 0;
  if (tally.cracksWelded == 0 || tally.merges == 0 || tally.sales == 0) {
    state.SkipWithError("the minute played no welded crack, merge or sale: it measures no play");
  }
}

}  // namespace

BENCHMARK(BM_BoilerFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullLoadFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullLoadPlayFrame)->Unit(benchmark::kMicrosecond)->Iterations(kPlayFrames);
BENCHMARK_MAIN();
