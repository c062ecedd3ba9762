#pragma once
#include <string>

namespace app {

// Exit code of a run whose module (the window's, the kit's) cannot be opened: a start
// failure like a window that does not open.
inline constexpr int kExitNoModule = 3;

// The folder of the running executable (/proc/self/exe), which holds its modules.
std::string ExecutableFolder();

// Opens the shared module at `path` and returns its function named `entry`, or null with
// what the dynamic loader said in `error`, the file named first. Every symbol is bound as the
// module opens, so a module that does not fit the executable is refused here, not when a
// function of it is first called. A module stays open until the process ends: its code
// runs to the end of the run, and the leak checker cannot name allocations of code that
// has been unloaded.
void* OpenModuleEntry(const std::string& path, const char* entry, std::string& error);

// OpenModuleEntry typed by the entry's declaration: OpenModuleFunction<decltype(f)>(...).
template <class Function>
Function* OpenModuleFunction(const std::string& path, const char* entry, std::string& error) {
  return reinterpret_cast<Function*>(OpenModuleEntry(path, entry, error));
}

}  // namespace app
