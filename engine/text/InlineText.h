#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace engine {

// A short text joined from pieces inside the object itself, for texts that are made every
// few frames (a price with its icon, a reward, a balance): a std::string longer than its
// small-string room (15 characters) allocates each time. Whatever would run past `Capacity`
// characters is cut off, so give it room for the longest text its pieces can make.
template <std::size_t Capacity>
class InlineText {
 public:
  InlineText() = default;
  InlineText(std::initializer_list<std::string_view> pieces) {
    for (std::string_view piece : pieces) Append(piece);
  }

  InlineText& Append(std::string_view piece) {
    const std::size_t n = std::min(piece.size(), Capacity - size_);
    std::copy_n(piece.data(), n, chars_.data() + size_);
    size_ += n;
    return *this;
  }

  std::string_view view() const { return {chars_.data(), size_}; }
  operator std::string_view() const { return view(); }

 private:
  std::array<char, Capacity> chars_;
  std::size_t size_ = 0;
};

}  // namespace engine
