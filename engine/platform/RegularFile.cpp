#include "engine/platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a plain file";
}

std::string NotRegular(mode_t mode) { return std::string("is ") + KindOf(mode) + ", not a regular file"; }

}  // namespace

int OpenRegularFile(const std::string& path, int flags, std::string& error) {
  // A folder cannot be opened for writing at all, nor a FIFO without a reader without waiting
  // (a FIFO without a reader refuses a write-only open: ENXIO), so what is there is named.
  const int descriptor = open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0644);
  struct stat status {};
  if (descriptor < 0) {
    const int cause = errno;
    error = stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) ? NotRegular(status.st_mode)
                                                                           : std::strerror(cause);
    return -1;
  }
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    error = S_ISREG(status.st_mode) ? std::strerror(errno) : NotRegular(status.st_mode);
    close(descriptor);
    return -1;
  }
  fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  return descriptor;
}

bool AbsentOrRegular(const std::string& path, std::string& error) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) return true;
    error = path + ": " + std::strerror(errno);
    return false;
  }
  if (S_ISREG(status.st_mode)) return true;
  error = path + " " + NotRegular(status.st_mode);
  return false;
}

}  // namespace engine
