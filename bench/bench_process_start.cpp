// The cold start as a player's or a tool's process has it: `boilerworks --headless --frames 1`
// on a save directory of its own for every run, from the spawn to the child reaped (the tuning
// read, the save made, the scene built, its pools filled on the first frame, the save closed). Beside it
// `boilerworks --help`: the executable and its libraries loaded, and nothing of the game, the
// floor under any start. Each reports its CPU time and the pages the kernel handed it on first
// touch (on a virtual machine each costs a few microseconds: memory is most of a start).
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/ProcessRun.h"

namespace {

// A save directory of its own for each run, made and removed outside the timing, so that
// every run starts as a first one: a second run on the same folder would open a save.
class ScratchSaves {
 public:
  ScratchSaves() : folder_(mkdtemp(pattern_)) {}
  ~ScratchSaves() {
    if (!folder_) return;
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  ScratchSaves(const ScratchSaves&) = delete;
  ScratchSaves& operator=(const ScratchSaves&) = delete;

  bool ready() const { return folder_ != nullptr; }
  // The next run's directory (not made yet: the game makes it, as on a first start).
  std::string Next() { return std::string(folder_) + "/save-" + std::to_string(runs_++); }

 private:
  char pattern_[40] = "/tmp/boilerworks-bench-start-XXXXXX";
  const char* folder_;
  int runs_ = 0;
};

void BM_ProcessStart(benchmark::State& state) {
  const bool game = state.range(0) != 0;
  ScratchSaves saves;
  if (!saves.ready()) {
    state.SkipWithError("no scratch folder for the saves");
    return;
  }
  double cpu = 0.0;
  long faults = 0, peak = 0;
  for (auto _ : state) {
    const std::vector<std::string> args =
        game ? std::vector<std::string>{BOILERWORKS_BINARY, "--headless", "--frames", "1", "--save-dir", saves.Next()}
             : std::vector<std::string>{BOILERWORKS_BINARY, "--help"};
    const bench::ProcessRun run = bench::RunProcess(args);
    if (!run.Succeeded()) {
      state.SkipWithError("the run failed");
      break;
    }
    state.SetIterationTime(run.seconds);
    cpu += run.cpuSeconds;
    faults += run.minorFaults;
    peak = std::max(peak, run.peakKiB);
  }
  const auto perRun = benchmark::Counter::kAvgIterations;
  state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000.0, perRun);
  state.counters["page_faults"] = benchmark::Counter(static_cast<double>(faults), perRun);
  state.counters["peak_MiB"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(BM_ProcessStart)
    ->ArgName("game")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
