/*
 * Gives tests a throwaway place on disk, byte-exact file access and a log they can inspect.
 * TempDir and LogCapture acquire in their constructors and release in their destructors, so a test
 * holds them as locals; ReadFile and WriteFile take full paths such as TempDir::File builds.
 */
#pragma once
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace storetest {

// A fresh directory under the system temp directory, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "boilerworks-store-XXXXXX").string();
    // mkdtemp replaces the six X's in place and creates the directory. On failure path_ stays
    // empty, which makes ok() false and leaves the destructor nothing to remove.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  bool ok() const { return !path_.empty(); }
  std::string File(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }
  const std::string& path() const { return path_; }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
    // Directory iteration has no defined order; sorting lets a test compare against a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string path_;
};

// Installs a muted engine log for the test's lifetime.
class LogCapture {
 public:
  LogCapture() {
    log_.SetEcho(false);
    engine::Log::SetCurrent(&log_);
  }
  // This body runs before log_ is destroyed, so the current log is detached while the object still
  // exists.
  ~LogCapture() { engine::Log::SetCurrent(nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Lines(engine::LogLevel level) const {
    std::vector<std::string> lines;
    for (const auto& line : log_.Lines()) {
      if (line.level == level) lines.push_back(line.text);
    }
    return lines;
  }
  const std::vector<engine::LogLine>& All() const { return log_.Lines(); }

 private:
  engine::Log log_;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace storetest
