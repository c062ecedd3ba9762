#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace app {

// Appends piece by piece: "literal" + std::string(...) makes GCC 12 at -O3 warn about
// overlapping copies that do not happen.
inline std::string Join(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (std::string_view piece : pieces) text += piece;
  return text;
}

}  // namespace app
