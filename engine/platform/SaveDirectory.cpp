/*
 * Works out the default save directory from the environment or the user database, and creates
 * directories on request. `DefaultSaveDirectory` only builds a path.
 */
#include "engine/platform/SaveDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  // getenv gives null for an unset variable, which a std::string cannot be built from.
  return value ? value : "";
}

std::string HomeDirectory() {
  std::string home = Environment("HOME");
  if (!home.empty()) return home;
  const passwd* user = getpwuid(getuid());
  return user && user->pw_dir ? user->pw_dir : "";
}

}  // namespace

std::string DefaultSaveDirectory() {
  // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
  const fs::path dataHome = Environment("XDG_DATA_HOME");
  // An unset variable gives an empty path, which is not absolute, and so falls through to the home
  // directory.
  if (dataHome.is_absolute()) return (dataHome / "boilerworks").string();
  const std::string home = HomeDirectory();
  if (home.empty()) return "";
  return (fs::path(home) / ".local" / "share" / "boilerworks").string();
}

bool EnsureDirectory(const std::string& dir, std::string* error) {
  std::error_code code;
  fs::create_directories(dir, code);
  // For a plain file in the way, is_directory gives false with `code` clear, which selects the
  // second message below.
  if (!code && fs::is_directory(dir, code)) return true;
  if (error) {
    *error = "Could not create the directory " + dir + ": " +
             (code ? code.message() : std::string("a file of that name is in the way"));
  }
  return false;
}

}  // namespace engine
