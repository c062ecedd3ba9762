#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FrameTime.h"

namespace app {

// The frame times and draw calls of a run, one sample a frame, for `--stats`: the line
// printed at the end of the run,
//   {"stats": {"frames": N, "update": {"median", "p95", "p99", "worst"}, "draw": {...},
//              "drawCalls": {"median", "worst"}}}
// with the times in milliseconds to the microsecond. A run without drawing (headless) has
// draw times and draw calls of 0.
class FrameStats {
 public:
  // Room for `frames` samples, up to an hour of frames at 60 a second; longer runs grow.
  void Reserve(long long frames);
  void Add(const engine::FrameTimings& timings, int drawCalls);
  long long frames() const { return static_cast<long long>(samples_.size()); }
  // The stats line, without a line break.
  std::string Line() const;

  // The p-th percentile (1 <= p <= 100) by nearest rank: the smallest value that at least
  // p percent of the values are at or below, the ceil(p * N / 100)-th smallest of N, counted
  // in whole numbers so that 95 % of 100 is the 95th. 0 for no values. Sorts `values`.
  static double Percentile(std::vector<double>& values, int p);

 private:
  struct Sample {
    float updateMs;
    float drawMs;
    std::uint32_t drawCalls;
  };
  std::vector<Sample> samples_;
};

}  // namespace app
