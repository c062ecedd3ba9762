#include "app/ModuleLoader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace app {
namespace {

// What the dynamic loader said, which names the file; the file is put first should it not.
std::string LoaderReason(const std::string& path) {
  const char* said = ::dlerror();
  const std::string reason = said ? said : "no reason given";
  return reason.find(path) == std::string::npos ? path + ": " + reason : reason;
}

}  // namespace

std::string ExecutableFolder() {
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().string();
}

void* OpenModuleEntry(const std::string& path, const char* entry, std::string& error) {
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    error = LoaderReason(path);
    return nullptr;
  }
  void* function = ::dlsym(module, entry);
  if (!function) {
    error = LoaderReason(path);
    ::dlclose(module);
    return nullptr;
  }
  return function;
}

}  // namespace app
