/*
 * Keeps one small sample per frame during the run and leaves the sorting to the end. Line copies
 * each figure into a column of its own, and Percentile sorts that column and picks from it by
 * rank, so the samples stay in frame order.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// An hour of frames at 60 a second: what a run is given up front (a few megabytes).
constexpr long long kMaxReserved = 3600LL * 60;

// Keeps three decimals of a millisecond: 1.23456 becomes 1.235.
double ToMicrosecond(double ms) { return std::round(ms * 1000.0) / 1000.0; }

Json Times(std::vector<double> values) {
  Json times = Json::object();
  for (const auto& [name, p] : {std::pair{"median", 50}, {"p95", 95}, {"p99", 99}, {"worst", 100}}) {
    times[name] = ToMicrosecond(FrameStats::Percentile(values, p));
  }
  return times;
}

}  // namespace

void FrameStats::Reserve(long long frames) {
  // The clamp comes before the cast, because a negative count would turn into a huge unsigned one.
  samples_.reserve(static_cast<std::size_t>(std::clamp(frames, 0LL, kMaxReserved)));
}

void FrameStats::Add(const engine::FrameTimings& timings, int drawCalls) {
  samples_.push_back({static_cast<float>(timings.updateMs), static_cast<float>(timings.drawMs),
                      static_cast<std::uint32_t>(std::max(drawCalls, 0))});
}

double FrameStats::Percentile(std::vector<double>& values, int p) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const std::size_t count = values.size();
  const auto percent = static_cast<std::size_t>(std::clamp(p, 1, 100));
  // Adding 99 rounds the division up. For 10 values the median is the 5th (599 / 100) and p95 the
  // 10th (1049 / 100). The rank is at least 1, so the index below stays in range.
  const std::size_t rank = (percent * count + 99) / 100;
  return values[rank - 1];
}

std::string FrameStats::Line() const {
  std::vector<double> update, draw, calls;
  update.reserve(samples_.size());
  draw.reserve(samples_.size());
  calls.reserve(samples_.size());
  for (const Sample& s : samples_) {
    update.push_back(s.updateMs);
    draw.push_back(s.drawMs);
    calls.push_back(s.drawCalls);
  }
  Json stats = Json::object();
  stats["frames"] = samples_.size();
  stats["update"] = Times(std::move(update));
  stats["draw"] = Times(std::move(draw));
  // A double holds every 32-bit count exactly, so casting back loses nothing.
  stats["drawCalls"] = {{"median", static_cast<std::uint32_t>(Percentile(calls, 50))},
                        {"worst", static_cast<std::uint32_t>(Percentile(calls, 100))}};
  return Json{{"stats", std::move(stats)}}.dump();
}

}  // namespace app
