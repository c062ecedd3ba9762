#include <iostream>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "app/Options.h"
#include "engine/platform/SaveDirectory.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::Options options;
  std::string error;
  if (!app::ParseOptions(args, options, error)) {
    std::cerr << "boilerworks: " << error << "\n\n" << app::UsageText();
    return app::kExitBadInput;
  }
  if (options.help) {
    std::cout << app::UsageText();
    return app::kExitDone;
  }
  const bool timed = options.frames || options.seconds || options.script;
  if (!options.headless && !timed) {
    // The window build is not there yet: play the scene headless for a minute on the
    // player's own save directory and show where it stands.
    options.headless = true;
    options.seconds = 60.0;
    options.dump = true;
    if (!options.saveDir) options.saveDir = engine::DefaultSaveDirectory();
    std::cerr << "boilerworks: no window build yet; running 60 game seconds headless on " << *options.saveDir << "\n";
  }
  app::Driver driver(options, std::cout, std::cerr);
  return driver.Run();
}
