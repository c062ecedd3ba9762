#include <iostream>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "app/Options.h"
#include "app/WindowRun.h"
#ifndef __EMSCRIPTEN__
#include "app/simulate/Simulate.h"
#endif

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
  if (options.simulate) return app::RunSimulation(options, std::cout, std::cerr);
#endif
  if (app::OpensWindow(options)) {
#ifdef BOILERWORKS_NO_WINDOW
    std::cerr << "boilerworks: this build has no window; play with --headless, --script or --autoplay\n";
    return app::kExitNoWindow;
#else
    return app::RunWindow(options, std::cout, std::cerr);
#endif
  }
  app::Driver driver(options, std::cout, std::cerr);
  return driver.Run();
}
