#pragma once
#include <vector>

namespace app {

// How uncertain a median of a few games is: bootstrap intervals, from kResamples resamples
// drawn with a fixed seed, so that the same games always give the same interval.
inline constexpr int kResamples = 1000;

// The middle 95 % of the resampled statistics.
struct Interval {
  double low = 0.0;
  double high = 0.0;
};

// The median of the values and its interval (a point interval for fewer than two values).
struct Estimate {
  double value = 0.0;
  Interval interval;
};

Estimate MedianEstimate(const std::vector<double>& values);

// The difference of two tunings, b less a, played with the same seeds: `a[i]` and `b[i]`
// are one seed's. The median of the seeds' differences, with its interval (each resample
// takes a seed's pair whole). `shown` when the interval excludes 0: the games show a
// difference.
struct Difference {
  Estimate estimate;
  bool shown = false;
};

Difference PairedDifference(const std::vector<double>& a, const std::vector<double>& b);

}  // namespace app
