#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Deepest nesting of arrays and objects ParseJson accepts. The parser itself keeps its own
// stack, but printing, comparing and copying a value recurse once per level, so a file of
// thousands of brackets would overflow the call stack long after it was read.
inline constexpr int kMaxJsonDepth = 64;
// Largest file ReadJsonFile reads; the files read this way are a few kilobytes.
inline constexpr std::size_t kMaxJsonFileBytes = 1 << 20;

// Parses JSON text. On failure `error` starts with `source` and says why: the parser's own
// message with its position, a number beyond the range of a double, nesting deeper than
// kMaxJsonDepth, a NUL byte anywhere (the parser would stop at it and ignore the rest), or a
// member given twice in one object (naming it by its path, e.g. "a"."b"). Never throws.
bool ParseJson(std::string_view text, const std::string& source, nlohmann::ordered_json& out, std::string& error);

// Reads and parses a whole file with ParseJson. On failure `error` names the path and says
// why: the file cannot be opened or read, is a folder or another kind of non-regular file, or
// is larger than kMaxJsonFileBytes.
bool ReadJsonFile(const std::string& path, nlohmann::ordered_json& out, std::string& error);

// A float as the double with the same shortest decimal spelling (0.15f becomes 0.15, not
// 0.15000000596...), so that written JSON reads as a person typed it.
double FloatForJson(float value);

}  // namespace engine
