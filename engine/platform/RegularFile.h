#pragma once
#include <string>

namespace engine {

// Opens `path` with `flags` (open(2)'s, O_CLOEXEC added) without ever waiting on it: a FIFO or
// a device opens without blocking and is then refused, as is a folder, so only a regular
// file comes back, in blocking mode. Returns the descriptor, or -1 with `error` saying why
// ("is a folder, not a regular file", or the system's words).
int OpenRegularFile(const std::string& path, int flags, std::string& error);

// Whether what is at `path` may be opened as one of the store's files: absent, or a regular
// file (symbolic links followed). Otherwise false, with `error` naming what is there.
bool AbsentOrRegular(const std::string& path, std::string& error);

}  // namespace engine
