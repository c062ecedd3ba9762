#pragma once
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Analytics.h"

namespace engine {

// Appends one JSON line per report to a file, flushed at once:
//   {"event":"started","level":1,"time":"2026-12-22T21:59:00Z"}
// The file is opened for appending when the sink is made, without waiting: anything but a
// regular file (a FIFO, a folder) is refused. If it cannot be opened, or a write fails, one
// warning names the file and later reports are dropped.
class AnalyticsFileSink final : public AnalyticsSink {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  // The clock gives each report's time; the system clock unless a test sets one.
  explicit AnalyticsFileSink(std::string path, Clock clock = std::chrono::system_clock::now);

  void Send(const AnalyticsReport& report) override;
  bool IsOpen() const { return file_ != nullptr; }
  const std::string& path() const { return path_; }

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  std::string path_;
  Clock clock_;
  std::unique_ptr<std::FILE, Closer> file_;
};

// "2026-12-22T21:59:00Z": the time in UTC, to the second.
std::string IsoUtcTime(std::chrono::system_clock::time_point time);

}  // namespace engine
