#pragma once
#include <memory>
#include <vector>

#include "engine/core/EngineService.h"

namespace engine {

// What happened to a level; Away: time away was played on the player's return.
enum class AnalyticsEvent { Started, Completed, Failed, Away };

// "started", "completed", "failed" or "away".
const char* AnalyticsEventName(AnalyticsEvent event);

struct AnalyticsReport {
  AnalyticsEvent event;
  int level;

  bool operator==(const AnalyticsReport&) const = default;
};

// Where reports go beyond the run's own list (a file, a service).
class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void Send(const AnalyticsReport& report) = 0;
};

// The analytics service: keeps every report of the run, in order, and forwards each one to
// the sink when one is set. An engine service.
class Analytics : public EngineService {
 public:
  Analytics() = default;
  explicit Analytics(Engine&) {}
  // The current engine's.
  static Analytics& Current();

  void Report(AnalyticsEvent event, int level);
  const std::vector<AnalyticsReport>& Reports() const { return reports_; }

  // Reports made from now on go to this sink too; null removes the sink.
  void SetSink(std::unique_ptr<AnalyticsSink> sink) { sink_ = std::move(sink); }
  // Closes the sink: every line was flushed when made.
  void LeaveForExit() override { sink_.reset(); }

 private:
  std::vector<AnalyticsReport> reports_;
  std::unique_ptr<AnalyticsSink> sink_;
};

}  // namespace engine
