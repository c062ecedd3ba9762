#include "app/LineReader.h"

namespace app {

LineRead ReadLine(std::istream& in, std::string& line, std::size_t limit) {
  line.clear();
  std::istream::sentry ready(in, true);
  if (!ready) return LineRead::End;
  std::streambuf& buffer = *in.rdbuf();
  using Traits = std::istream::traits_type;
  for (;;) {
    Traits::int_type c = Traits::eof();
    try {
      c = buffer.sbumpc();
    } catch (...) {  // a file that fails to read (an input or output error) throws from its buffer
      in.setstate(std::ios::badbit);
      return LineRead::End;
    }
    if (Traits::eq_int_type(c, Traits::eof())) {
      in.setstate(line.empty() ? std::ios::eofbit | std::ios::failbit : std::ios::eofbit);
      return line.empty() ? LineRead::End : LineRead::Line;
    }
    if (Traits::to_char_type(c) == '\n') return LineRead::Line;
    if (line.size() == limit) return LineRead::TooLong;
    line.push_back(Traits::to_char_type(c));
  }
}

}  // namespace app
