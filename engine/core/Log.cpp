/*
 * Keeps each log line in memory and echoes it to standard error when echo is on. The static calls
 * go through one process-wide pointer to the current log and fall back to standard error alone
 * when it is null.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
Log* g_current = nullptr;
}

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "Info";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
  }
  return "Info";
}

Log* Log::Current() { return g_current; }
void Log::SetCurrent(Log* log) { g_current = log; }

void Log::Write(LogLevel level, std::string_view text) {
  lines_.push_back({level, std::string(text)});
  // A string_view need not end in a zero byte, so its length is passed as the precision.
  if (echo_) std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
}

static void WriteCurrent(LogLevel level, std::string_view text) {
  if (g_current) {
    g_current->Write(level, text);
  } else {
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
  }
}

void Log::Info(std::string_view text) { WriteCurrent(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { WriteCurrent(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { WriteCurrent(LogLevel::Error, text); }

}  // namespace engine
