#pragma once
#include <cstddef>
#include <istream>
#include <string>

namespace app {

// A script line is read up to this many bytes, its line break not counted; a longer one is
// refused before it is parsed, and its rest is never read.
inline constexpr std::size_t kMaxScriptLineBytes = 1 << 20;

enum class LineRead { Line, End, TooLong };

// Reads the next line of `in` into `line` (without its '\n'). End when nothing is left to
// read; TooLong, with `line` holding the first `limit` bytes, when the line goes on beyond
// them. A last line without a line break is a line.
LineRead ReadLine(std::istream& in, std::string& line, std::size_t limit = kMaxScriptLineBytes);

}  // namespace app
