// Raise cost of the game's event channel against libsigc++ 3 emitting to the same number
// of slots and a plain loop over std::function (the floor), for 0, 1, 8 and 64 hearers,
// with heap allocations per raise: each with a payload made once, and each with a payload of
// two slots made for every raise, as most game raises do.
#include <functional>
#include <vector>

#include <benchmark/benchmark.h>
#include <sigc++/sigc++.h>

#include "bench/AllocationCounter.h"
#include "game/core/Channel.h"
#include "game/core/Payload.h"

namespace {

struct Hearer : sigc::trackable {
  int heard = 0;
  void Hear(const Payload& p) {
    heard += static_cast<int>(p.size()) + 1;
    benchmark::DoNotOptimize(heard);
  }
};

void ReportAllocations(benchmark::State& state, std::size_t before) {
  state.counters["allocs/raise"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
}

// Each raise starts from a channel the compiler must assume anything may have changed, and
// ends with memory the compiler must assume is read: with no hearers the raise is a check
// of an empty list, which would otherwise be hoisted out of the loop and timed as nothing.
void Raise(Channel<const Payload&>& channel, const Payload& payload) {
  benchmark::DoNotOptimize(channel);
  channel.Raise(payload);
  benchmark::ClobberMemory();
}

void BM_Channel(benchmark::State& state) {
  Channel<const Payload&> channel("bench");
  std::vector<Hearer> hearers(static_cast<std::size_t>(state.range(0)));
  for (auto& h : hearers) channel.Subscribe<&Hearer::Hear>(&h);
  const Payload payload;
  const std::size_t before = bench::Allocations();
  for (auto _ : state) {
    Raise(channel, payload);
  }
  ReportAllocations(state, before);
  for (auto& h : hearers) channel.Unsubscribe<&Hearer::Hear>(&h);
}

void BM_ChannelWithPayload(benchmark::State& state) {
  Channel<const Payload&> channel("bench");
  std::vector<Hearer> hearers(static_cast<std::size_t>(state.range(0)));
  for (auto& h : hearers) channel.Subscribe<&Hearer::Hear>(&h);
  const std::size_t before = bench::Allocations();
  for (auto _ : state) {
    Raise(channel, Payload::Of(0.5f, 2));
  }
  ReportAllocations(state, before);
  for (auto& h : hearers) channel.Unsubscribe<&Hearer::Hear>(&h);
}

// The same fences for every contender.
void Emit(sigc::signal<void(const Payload&)>& signal, const Payload& payload) {
  benchmark::DoNotOptimize(signal);
  signal.emit(payload);
  benchmark::ClobberMemory();
}

using Slots = std::vector<std::function<void(const Payload&)>>;
void CallAll(Slots& slots, const Payload& payload) {
  benchmark::DoNotOptimize(slots);
  for (const auto& slot : slots) slot(payload);
  benchmark::ClobberMemory();
}

void BM_Sigc(benchmark::State& state) {
  sigc::signal<void(const Payload&)> signal;
  std::vector<Hearer> hearers(static_cast<std::size_t>(state.range(0)));
  for (auto& h : hearers) signal.connect(sigc::mem_fun(h, &Hearer::Hear));
  const Payload payload;
  const std::size_t before = bench::Allocations();
  for (auto _ : state) {
    Emit(signal, payload);
  }
  ReportAllocations(state, before);
}

void BM_SigcWithPayload(benchmark::State& state) {
  sigc::signal<void(const Payload&)> signal;
  std::vector<Hearer> hearers(static_cast<std::size_t>(state.range(0)));
  for (auto& h : hearers) signal.connect(sigc::mem_fun(h, &Hearer::Hear));
  const std::size_t before = bench::Allocations();
  for (auto _ : state) {
    Emit(signal, Payload::Of(0.5f, 2));
  }
  ReportAllocations(state, before);
}

Slots SlotsFor(std::vector<Hearer>& hearers) {
  Slots slots;
  for (auto& h : hearers) slots.emplace_back([&h](const Payload& p) { h.Hear(p); });
  return slots;
}

void BM_FunctionLoop(benchmark::State& state) {
  std::vector<Hearer> hearers(static_cast<std::size_t>(state.range(0)));
  Slots slots = SlotsFor(hearers);
  const Payload payload;
  const std::size_t before = bench::Allocations();
  for (auto _ : state) {
    CallAll(slots, payload);
  }
  ReportAllocations(state, before);
}

void BM_FunctionLoopWithPayload(benchmark::State& state) {
  std::vector<Hearer> hearers(static_cast<std::size_t>(state.range(0)));
  Slots slots = SlotsFor(hearers);
  const std::size_t before = bench::Allocations();
  for (auto _ : state) {
    CallAll(slots, Payload::Of(0.5f, 2));
  }
  ReportAllocations(state, before);
}

}  // namespace

BENCHMARK(BM_Channel)->Arg(0)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_Sigc)->Arg(0)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_FunctionLoop)->Arg(0)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_ChannelWithPayload)->Arg(0)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_SigcWithPayload)->Arg(0)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_FunctionLoopWithPayload)->Arg(0)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK_MAIN();
