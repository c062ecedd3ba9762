// Update cost of running float tweens (OutQuad) against tweeny stepping the same number of
// tweens with the same curve, heap allocations per frame (running, and a steady cycle of
// making and finishing tweens), and kill by target with 100 and 10,000 tweens running.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

engine::EngineOptions Quiet() {
  engine::EngineOptions options;
  options.echoLog = false;
  return options;
}

// Heap allocations per iteration (a frame, or a kill).
void ReportAllocations(benchmark::State& state, std::size_t before, const char* name = "allocs/frame") {
  state.counters[name] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
}

// Time per tween: the iteration's time divided by the number of tweens it moved.
void ReportPerTween(benchmark::State& state, std::int64_t count) {
  state.counters["per tween"] = benchmark::Counter(static_cast<double>(count),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

engine::TweenHandle LongFloatTween(float* value) {
  return engine::Tweens::To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 1.0e6f);
}

// One tween update (frame step 5) over `count` running tweens.
void BM_TweenUpdate(benchmark::State& state) {
  const auto count = state.range(0);
  engine::Engine engine(Quiet());
  std::vector<float> values(static_cast<std::size_t>(count));
  for (float& v : values) LongFloatTween(&v);
  engine.Step(kFrame);  // every tween has started
  auto& tweens = engine.Service<engine::TweenManager>();
  const std::size_t before = bench::Allocations();
  for (auto _ : state) {
    tweens.FrameUpdate();
    benchmark::ClobberMemory();
  }
  ReportAllocations(state, before);
  ReportPerTween(state, count);
}

// tweeny stepping the same number of tweens by one frame, storing each value as our
// setter does. tweeny durations are 16-bit milliseconds, so the tweens go back to their
// start now and then, outside the timing.
void BM_TweenyStep(benchmark::State& state) {
  const auto count = state.range(0);
  std::vector<tweeny::tween<float>> tweens;
  tweens.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) {
    tweens.push_back(tweeny::from(0.0f).to(1.0f).during(60000).via(tweeny::easing::quadraticOut));
  }
  std::vector<float> values(static_cast<std::size_t>(count));
  std::int64_t steps = 0;
  const std::size_t before = bench::Allocations();
  for (auto _ : state) {
    for (std::size_t i = 0; i < tweens.size(); ++i) values[i] = tweens[i].step(16);
    benchmark::ClobberMemory();
    if (++steps % 3000 == 0) {
      state.PauseTiming();
      for (auto& t : tweens) t.seek(0.0f, true);
      state.ResumeTiming();
    }
  }
  ReportAllocations(state, before);
  ReportPerTween(state, count);
}

// A frame of the game's kind of churn once the pool is warm: 16 short tweens with a target
// and a completion callback, a sequence of two joined members and a callback, a delayed
// call; everything finishes within a few frames.
void BM_TweenCycle(benchmark::State& state) {
  engine::Engine engine(Quiet());
  std::vector<float> values(64);
  int calls = 0;
  std::size_t next = 0;
  auto shortTween = [](float* v) {
    return engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.05f).SetTarget(v);
  };
  auto frame = [&] {
    for (int i = 0; i < 16; ++i) shortTween(&values[next++ % values.size()]).OnComplete([&calls] { ++calls; });
    engine::Sequence s = engine::Tweens::NewSequence();
    s.Append(shortTween(&values[0])).Join(shortTween(&values[1])).AppendCallback([&calls] { ++calls; });
    engine::Tweens::DelayedCall(0.0f, [&calls] { ++calls; }, true);
    engine::Tweens::Kill(&values[next % values.size()], true);
    engine.Step(kFrame);
  };
  for (int i = 0; i < 30; ++i) frame();
  const std::size_t before = bench::Allocations();
  for (auto _ : state) frame();
  ReportAllocations(state, before);
  benchmark::DoNotOptimize(calls);
}

// Kill by target (and a replacement, so the count stays) among `count` running tweens,
// each on a target of its own, taken in turn.
void BM_KillByTarget(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  engine::Engine engine(Quiet());
  std::vector<float> targets(count);
  for (float& t : targets) LongFloatTween(&t).SetTarget(&t);
  engine.Step(kFrame);
  std::size_t i = 0;
  const std::size_t before = bench::Allocations();
  for (auto _ : state) {
    float* t = &targets[i];
    i = i + 1 == count ? 0 : i + 1;
    benchmark::DoNotOptimize(engine::Tweens::Kill(t));
    LongFloatTween(t).SetTarget(t);
  }
  ReportAllocations(state, before, "allocs/kill");
}

// The same, killing a target that has no tween: the look-up alone.
void BM_KillByTargetMiss(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  engine::Engine engine(Quiet());
  std::vector<float> targets(count);
  for (float& t : targets) LongFloatTween(&t).SetTarget(&t);
  engine.Step(kFrame);
  int absent = 0;
  for (auto _ : state) benchmark::DoNotOptimize(engine::Tweens::Kill(&absent));
}

}  // namespace

BENCHMARK(BM_TweenUpdate)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_TweenyStep)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_TweenCycle);
BENCHMARK(BM_KillByTarget)->Arg(100)->Arg(10000);
BENCHMARK(BM_KillByTargetMiss)->Arg(100)->Arg(10000);

BENCHMARK_MAIN();
