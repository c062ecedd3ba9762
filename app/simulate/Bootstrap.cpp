/*
 * Judges how far a median can be relied on by recomputing it over many random redraws of the same
 * values. MedianEstimate hands Resampled a callback that takes the median of the drawn indices,
 * and PairedDifference reduces two series to one of differences and goes the same way.
 */
#include "app/simulate/Bootstrap.h"

#include <algorithm>
#include <cstdint>

#include "app/simulate/Aggregate.h"

namespace app {
namespace {

// splitmix64: small, fast, and the same on every machine.
class Draws {
 public:
  // n must not be 0, as the remainder would divide by it; MedianEstimate returns early for fewer
  // than two values.
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }

 private:
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  std::uint64_t state_ = 0x5EED;
};

// The statistic of kResamples resamples of n indices, and its middle 95 %.
template <class Statistic>
Interval Resampled(std::size_t n, Statistic statistic) {
  // A fresh generator for each call: two series of the same length are resampled with the same
  // picks.
  Draws draws;
  std::vector<std::size_t> picks(n);
  std::vector<double> values;
  values.reserve(kResamples);
  for (int r = 0; r < kResamples; ++r) {
    for (std::size_t& pick : picks) pick = draws.Below(n);
    values.push_back(statistic(picks));
  }
  return {Quantile(values, 0.025), Quantile(values, 0.975)};
}

double MedianOf(const std::vector<double>& values, const std::vector<std::size_t>& picks, std::vector<double>& scratch) {
  // Clearing keeps the capacity, so the resamples share one allocation.
  scratch.clear();
  for (std::size_t i : picks) scratch.push_back(values[i]);
  return Quantile(scratch, 0.5);
}

}  // namespace

Estimate MedianEstimate(const std::vector<double>& values) {
  const double median = Quantile(values, 0.5);
  if (values.size() < 2) return {median, {median, median}};
  std::vector<double> scratch;
  return {median, Resampled(values.size(), [&](const std::vector<std::size_t>& picks) {
            return MedianOf(values, picks, scratch);
          })};
}

Difference PairedDifference(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> differences;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) differences.push_back(b[i] - a[i]);
  const Estimate estimate = MedianEstimate(differences);
  // A single difference has a point interval, which would exclude 0 whenever it is not 0 itself.
  const bool shown = differences.size() >= 2 && (estimate.interval.low > 0.0 || estimate.interval.high < 0.0);
  return {estimate, shown};
}

}  // namespace app
