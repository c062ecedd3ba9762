// The game's start in-process, as `boilerworks --headless --frames 1` makes it: the tuning
// read, the boiler scene built on a fresh store and its first frame stepped, with the heap
// allocations it makes. The teardown of that scene apart: a process leaves it to its exit,
// a script's restart and the tests pay it. And the screen's pictures on their own: made
// (what every start does) and painted (what the window's first drawing adds).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/BenchScene.h"
#include "scene/ScreenArt.h"

namespace {

void BM_ColdStart(benchmark::State& state) {
  std::size_t allocations = 0;
  for (auto _ : state) {
    const std::size_t before = bench::Allocations();
    auto engine = bench::LoadBoilerScene();
    allocations += bench::Allocations() - before;
    if (!engine) {
      state.SkipWithError("the tuning files cannot be read");
      return;
    }
    benchmark::DoNotOptimize(engine.get());
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_SceneTeardown(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = bench::LoadBoilerScene();
    if (!engine) {
      state.SkipWithError("the tuning files cannot be read");
      return;
    }
    state.ResumeTiming();
    engine.reset();
    benchmark::ClobberMemory();
  }
}

void BM_ScreenArt(benchmark::State& state) {
  const bool paint = state.range(0) != 0;
  const std::size_t before = bench::Allocations();
  for (auto _ : state) {
    auto art = scene::MakeScreenArt();
    if (paint) {
      for (const auto* sprite : {&art->buttonOn, &art->buttonOff, &art->panel, &art->bigPanel, &art->coinOn,
                                 &art->coinOff, &art->hand, &art->arrow}) {
        benchmark::DoNotOptimize((*sprite)->pixels().data());
      }
      for (const auto& sprite : art->contentOn) benchmark::DoNotOptimize(sprite->pixels().data());
      for (const auto& sprite : art->contentOff) benchmark::DoNotOptimize(sprite->pixels().data());
    }
    benchmark::DoNotOptimize(art.get());
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_ColdStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneTeardown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenArt)->ArgName("painted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
