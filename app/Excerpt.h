#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace app {

// Messages quote what came from outside (a script line, an option) by this many bytes at most.
inline constexpr std::size_t kExcerptBytes = 60;

// `text` as a message quotes it: whole when short, else its first bytes (never half a UTF-8
// character) and how long it was.
inline std::string Excerpt(std::string_view text) {
  if (text.size() <= kExcerptBytes) return std::string(text);
  std::size_t cut = kExcerptBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace app
