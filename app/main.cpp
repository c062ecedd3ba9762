/*
 * Reads the command line and passes the run to the simulation, the window or the driver, whose
 * result becomes the exit code. Help and simulation return before a module is opened, and the
 * kit's entries are in place before the window or the driver starts. Modules are opened at run
 * time, so a failed load ends in an exit code instead of stopping the program from starting.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "app/Options.h"
#include "app/WindowRun.h"
#ifndef __EMSCRIPTEN__
#include "app/ModuleLoader.h"
#include "app/SceneChoice.h"
#include "app/simulate/Simulate.h"
#include "scene/kit/KitEntries.h"
#endif

namespace {

#ifndef __EMSCRIPTEN__
// The function `entry` of the module `file` beside the executable; null once the reason is
// on standard error, with `what` the module holds.
template <class Function>
Function* ModuleFunction(const char* file, const char* entry, const char* what) {
  std::string error;
  Function* function = app::OpenModuleFunction<Function>(app::ExecutableFolder() + "/" + file, entry, error);
  if (!function) std::cerr << "boilerworks: cannot load the module of " << what << ": " << error << "\n";
  return function;
}
#endif

#ifdef BOILERWORKS_HAS_KIT
// The kit lives in its module, opened only for a run of its scene.
bool OpenKitIfChosen(const app::Options& options) {
  if (options.scene != "kit") return true;
  const auto entries =
      ModuleFunction<decltype(boilerworks_kit_entries)>(scene::kKitModule, scene::kKitEntry, "the template kit");
  if (entries) app::UseKit(entries());
  return entries != nullptr;
}
#endif

int PlayInWindow([[maybe_unused]] const app::Options& options) {
#ifdef BOILERWORKS_NO_WINDOW
  std::cerr << "boilerworks: this build has no window; play with --headless, --script or --autoplay\n";
  return app::kExitNoWindow;
#else
  // decltype takes the type from the declaration without using the symbol, so the executable links
  // without the module. The lookup goes by name alone, so the declaration and the module's
  // function must agree. On null, ModuleFunction has already printed the reason.
  const auto run = ModuleFunction<decltype(boilerworks_run_window)>(app::kWindowModule, app::kWindowEntry, "the window");
  return run ? run(options, std::cout, std::cerr) : app::kExitNoModule;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::Options options;
  std::string error;
  if (!app::ParseOptions(args, options, error)) {
    std::cerr << "boilerworks: " << error << "\nRun 'boilerworks --help' for the options.\n";
    return app::kExitBadInput;
  }
  if (options.help) {
    std::cout << app::UsageText();
    return app::kExitDone;
  }
#ifndef __EMSCRIPTEN__
  // A merge list selects the simulation by itself, even when simulate is not set.
  if (options.simulate || !options.merge.empty()) return app::RunSimulation(options, std::cout, std::cerr);
#endif
#ifdef BOILERWORKS_HAS_KIT
  if (!OpenKitIfChosen(options)) return app::kExitNoModule;
#endif
  if (app::OpensWindow(options)) return PlayInWindow(options);
  app::Driver driver(options, std::cout, std::cerr);
  // The code is kept so that LeaveForExit runs after Run and before the driver is destroyed.
  const int code = driver.Run();
  driver.LeaveForExit();
  return code;
}
