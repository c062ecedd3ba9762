/*
 * Names analytics events, and records each report in memory before handing it to the optional
 * sink.
 */
#include "engine/core/Analytics.h"

#include "engine/core/Engine.h"

namespace engine {

const char* AnalyticsEventName(AnalyticsEvent event) {
  switch (event) {
    case AnalyticsEvent::Started: return "started";
    case AnalyticsEvent::Completed: return "completed";
    case AnalyticsEvent::Failed: return "failed";
    case AnalyticsEvent::Away: return "away";
  }
  // Reached only by a value outside the four enumerators, such as a cast integer.
  return "unknown";
}

Analytics& Analytics::Current() { return Engine::Current().Service<Analytics>(); }

void Analytics::Report(AnalyticsEvent event, int level) {
  const AnalyticsReport report{event, level};
  reports_.push_back(report);
  if (sink_) sink_->Send(report);
}

}  // namespace engine
