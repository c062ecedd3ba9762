/*
 * Takes a lock by opening the file and trying flock once without waiting. The open descriptor
 * carries the lock, so a FileLock is made only after flock succeeds, and closing the descriptor in
 * the destructor gives the lock up.
 */
#include "engine/platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/RegularFile.h"

namespace engine {

std::unique_ptr<FileLock> FileLock::Take(const std::string& path, Outcome& outcome, std::string& error) {
  std::string why;
  const int descriptor = OpenRegularFile(path, O_RDWR | O_CREAT | O_NOFOLLOW, why);
  if (descriptor < 0) {
    outcome = Outcome::Failed;
    error = path + " " + (why.starts_with("is ") ? why : "cannot be opened: " + why);
    return nullptr;
  }
  if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
    outcome = Outcome::Taken;
    return std::unique_ptr<FileLock>(new FileLock(descriptor));
  }
  // close may overwrite errno, which still has to tell a lock held elsewhere from a real failure.
  const int cause = errno;
  close(descriptor);
  outcome = cause == EWOULDBLOCK ? Outcome::HeldElsewhere : Outcome::Failed;
  error = path + (outcome == Outcome::HeldElsewhere ? " is locked" : " cannot be locked: " + std::string(std::strerror(cause)));
  return nullptr;
}

FileLock::~FileLock() { close(descriptor_); }

}  // namespace engine
