// Any command line reads as options or as one refusal that says why, without a crash, a hang
// or a sanitizer report; a refusal quotes what it was given by a short prefix only, and the
// options read keep to their bounds. The input is the arguments, separated by NUL bytes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Excerpt.h"
#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> args;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\0', start), text.size());
    args.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  app::Options options;
  std::string error;
  if (!app::ParseOptions(args, options, error)) {
    // One fault, named in a line or two: never the whole of a long argument.
    if (error.empty() || error.size() > 4 * app::kExcerptBytes + 200) std::abort();
    return 0;
  }
  if (!(options.dt > 0.0) || !std::isfinite(options.dt)) std::abort();
  if (options.screenWidth <= 0 || options.screenHeight <= 0) std::abort();
  if (options.frames && *options.frames < 0) std::abort();
  if (options.seconds && !(std::isfinite(*options.seconds) && *options.seconds >= 0.0)) std::abort();
  return 0;
}
