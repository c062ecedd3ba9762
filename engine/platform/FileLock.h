#pragma once
#include <memory>
#include <string>

namespace engine {

// An exclusive advisory lock (flock) on a file, held while the object lives. The kernel lets go
// of it when the process ends in any way, a kill included, so a crash never leaves it held.
// Two locks on one file conflict within one process too.
class FileLock {
 public:
  enum class Outcome { Taken, HeldElsewhere, Failed };

  // Opens `path` (created when missing; it must be a regular file) and takes the lock without
  // waiting. On HeldElsewhere and Failed the lock is null and `error` says why.
  static std::unique_ptr<FileLock> Take(const std::string& path, Outcome& outcome, std::string& error);

  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  explicit FileLock(int descriptor) : descriptor_(descriptor) {}
  int descriptor_;
};

}  // namespace engine
