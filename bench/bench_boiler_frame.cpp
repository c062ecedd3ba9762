// One headless frame of the boiler scene with 200 live cracks checking for water every frame
// and 750 placed weld marks: with the first run's one welder, and at full load (11 routes of
// 10 welders of mixed levels, the most the default tuning allows).
//
// And a frame of the full load in play: the game spawns its own cracks, which leak while the
// water reaches them and die under the welders and the taps; a player taps the toughest crack
// through the engine's input every tenth of a second, sells every ten seconds, merges every
// two seconds (the merged welders fly together) and refills the routes, each purchase raising
// its price; cracks, welds, purchases and sales play their sounds.
//
// Each reports the heap allocations of its timed frames (every form: malloc and the aligned
// forms too) in all, and how many frames made any.
#include <cstddef>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/BenchPlayer.h"
#include "bench/BenchScene.h"
#include "engine/audio/AudioOutput.h"
#include "game/weld/WeldSystemController.h"

namespace {

// What the timed frames allocated: in all, and in how many frames (a burst in a few frames
// reads as a fraction of an allocation a frame when averaged over thousands).
struct FrameAllocations {
  std::size_t total = 0;
  std::size_t frames = 0;

  template <class Frame>
  void Count(Frame&& frame) {
    const std::size_t before = bench::Allocations();
    frame();
    const std::size_t made = bench::Allocations() - before;
    total += made;
    frames += made != 0;
  }
  void Report(benchmark::State& state) const {
    state.counters["allocs"] = static_cast<double>(total);
    state.counters["allocating_frames"] = static_cast<double>(frames);
  }
};

void RunFrames(benchmark::State& state, const std::string& layout) {
  auto engine = bench::LoadBoilerScene(layout);
  if (!engine) {
    state.SkipWithError("the tuning files cannot be read");
    return;
  }
  bench::PlaceAllCracksAndMarks();
  for (int i = 0; i < 120; ++i) engine->Step();  // the marks cool, the water rises
  FrameAllocations allocations;
  for (auto _ : state) allocations.Count([&] { engine->Step(); });
  allocations.Report(state);
  auto* weld = engine::SceneManager::FindObjectOfType<WeldSystemController>();
  state.counters["welders"] = weld ? weld->GetActiveWelderCount() : 0;
  state.counters["routes"] = weld ? static_cast<double>(weld->GetActiveRoutes().size()) : 0;
}

void BM_BoilerFrame(benchmark::State& state) { RunFrames(state, ""); }
void BM_FullLoadFrame(benchmark::State& state) { RunFrames(state, bench::kFullLayout); }

// Ten minutes of play are measured after a minute of it, by which time cracks have spawned,
// leaked and been welded shut many times over, with their weld marks, and the lists have
// reached their working sizes: a game that allocates more the longer it runs shows here.
constexpr int kPlayWarmUpFrames = 3600;
constexpr int kPlayFrames = 10 * 3600;

void BM_FullLoadPlayFrame(benchmark::State& state) {
  auto engine = bench::LoadBoilerScene(bench::kFullLayout, bench::FullLoadStore());
  if (!engine) {
    state.SkipWithError("the tuning files cannot be read");
    return;
  }
  // As the window's device: the sounds are counted, not listed one by one for a state dump.
  engine->Service<engine::AudioOutput>().device().KeepPlayLog(false);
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
  const std::size_t logged = engine->log().Lines().size();
  FrameAllocations allocations;
  for (auto _ : state) {
    allocations.Count([&] {
      player.Frame();
      engine->Step();
    });
  }
  allocations.Report(state);
  // Each line the log keeps is a text of its own: the state dump lists them.
  state.counters["log_lines"] = static_cast<double>(engine->log().Lines().size() - logged);
  // What the measured minutes held.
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
    state.SkipWithError("the minutes played no welded crack, merge or sale: they measure no play");
  }
}

}  // namespace

BENCHMARK(BM_BoilerFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullLoadFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullLoadPlayFrame)->Unit(benchmark::kMicrosecond)->Iterations(kPlayFrames);
BENCHMARK_MAIN();
