/*
 * Opens a regular file once, in the constructor, and keeps it as a stdio stream whose presence
 * alone decides whether Send does anything. Send builds one JSON object per report, stamps it with
 * the injected clock and flushes it. The first failed write resets the stream, and no later call
 * opens it again.
 */
#include "engine/platform/AnalyticsFileSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/RegularFile.h"

namespace engine {

std::string IsoUtcTime(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

AnalyticsFileSink::AnalyticsFileSink(std::string path, Clock clock) : path_(std::move(path)), clock_(std::move(clock)) {
  std::string why;
  const int descriptor = OpenRegularFile(path_, O_WRONLY | O_APPEND | O_CREAT, why);
  if (descriptor >= 0) file_.reset(fdopen(descriptor, "a"));
  // fdopen takes over the descriptor only when it succeeds. After a failure it must be closed
  // here, and errno is read first because close may change it.
  if (descriptor >= 0 && !file_) {
    why = std::strerror(errno);
    close(descriptor);
  }
  if (!file_) {
    Log::Warning("Analytics file " + path_ + " could not be opened (" + why + "); reports of this run are not written to it");
  }
}

void AnalyticsFileSink::Send(const AnalyticsReport& report) {
  if (!file_) return;
  nlohmann::ordered_json line;
  line["event"] = AnalyticsEventName(report.event);
  line["level"] = report.level;
  line["time"] = IsoUtcTime(clock_());
  const std::string text = line.dump() + "\n";
  if (std::fputs(text.c_str(), file_.get()) < 0 || std::fflush(file_.get()) != 0) {
    Log::Warning("Analytics file " + path_ + " could not be written (" + std::strerror(errno) +
                 "); later reports of this run are dropped");
    file_.reset();
  }
}

}  // namespace engine
