#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;
};

// The engine's log: every line goes to standard error (unless muted) and to an in-memory
// list that tests and the state dump read. One log per engine; the static calls write to
// the current engine's log, or to standard error alone when no engine runs.
class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);

  void Write(LogLevel level, std::string_view text);
  const std::vector<LogLine>& Lines() const { return lines_; }
  void Clear() { lines_.clear(); }
  void SetEcho(bool echo) { echo_ = echo; }

  // The log the static calls write to; the engine installs its own for its lifetime.
  static Log* Current();
  static void SetCurrent(Log* log);

 private:
  std::vector<LogLine> lines_;
  bool echo_ = true;
};

}  // namespace engine
