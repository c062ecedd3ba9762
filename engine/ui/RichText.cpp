/*
 * Parses text with inline tags into elements in one pass from left to right, and joins elements
 * back into plain text. The parser writes through Elements, which reuses the caller's vector and
 * merges neighbouring text, so an unknown tag joins the run around it. Leftover elements are
 * dropped only when that helper goes out of scope.
 */
#include "engine/ui/RichText.h"

#include <cctype>

namespace engine::ui {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for negative values other than EOF, which bytes above 127 give where
    // char is signed.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// The index of "sprite=N", or -1 when the tag is something else.
int SpriteIndex(std::string_view tag) {
  constexpr std::string_view kPrefix = "sprite=";
  // The <= also turns away a tag with no digits after the equals sign.
  if (tag.size() <= kPrefix.size() || !EqualsIgnoringCase(tag.substr(0, kPrefix.size()), kPrefix)) return -1;
  const std::string_view digits = tag.substr(kPrefix.size());
  // Nine digits reach 999999999 at most, which fits a 32-bit int without overflow.
  if (digits.size() > 9) return -1;
  int index = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    index = index * 10 + (c - '0');
  }
  return index;
}

// Fills a vector in place: elements already there are overwritten (a text element keeps
// its string's storage), and the ones left over are dropped at the end.
class Elements {
 public:
  explicit Elements(std::vector<TextElement>& out) : out_(out) {}
  ~Elements() { out_.resize(used_); }

  void Add(TextElement::Kind kind, int spriteIndex = -1) {
    if (used_ == out_.size()) out_.emplace_back();
    TextElement& e = out_[used_++];
    e.kind = kind;
    e.text.clear();
    e.spriteIndex = spriteIndex;
  }
  void AddText(std::string_view text) {
    if (text.empty()) return;
    // used_ is checked first because elements beyond it are left from the last parse and must not
    // be appended to.
    if (used_ == 0 || out_[used_ - 1].kind != TextElement::Kind::Text) Add(TextElement::Kind::Text);
    out_[used_ - 1].text.append(text);
  }

 private:
  std::vector<TextElement>& out_;
  std::size_t used_ = 0;
};

}  // namespace

std::vector<TextElement> ParseRichText(std::string_view text) {
  std::vector<TextElement> out;
  ParseRichText(text, out);
  return out;
}

void ParseRichText(std::string_view text, std::vector<TextElement>& elements) {
  Elements out(elements);
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      out.Add(TextElement::Kind::LineBreak);
      ++i;
      continue;
    }
    if (c != '<') {
      // The character at i is neither of the two searched for, so the run has at least one
      // character and the loop moves on.
      const std::size_t next = text.find_first_of("<\n", i);
      const std::size_t end = next == std::string_view::npos ? text.size() : next;
      out.AddText(text.substr(i, end - i));
      i = end;
      continue;
    }
    // A tag closes at the first '>' with no other '<' before it.
    const std::size_t close = text.find_first_of("<>", i + 1);
    // Only the '<' itself becomes text, and scanning resumes right after it: in "a<b<br>" the
    // first '<' stays in the run "a<b", and "<br>" still breaks the line.
    if (close == std::string_view::npos || text[close] != '>') {
      out.AddText(text.substr(i, 1));
      ++i;
      continue;
    }
    const std::string_view tag = text.substr(i + 1, close - i - 1);
    if (EqualsIgnoringCase(tag, "br")) {
      out.Add(TextElement::Kind::LineBreak);
    } else if (const int index = SpriteIndex(tag); index >= 0) {
      out.Add(TextElement::Kind::Sprite, index);
    } else {
      out.AddText(text.substr(i, close - i + 1));
    }
    i = close + 1;
  }
}

std::string PlainText(const std::vector<TextElement>& elements) {
  std::string out;
  for (const TextElement& e : elements) {
    switch (e.kind) {
      case TextElement::Kind::Text: out += e.text; break;
      // The sprite's index is lost here, so the result cannot be parsed back into the same
      // elements.
      case TextElement::Kind::Sprite: out += kSpritePlaceholder; break;
      case TextElement::Kind::LineBreak: out += '\n'; break;
    }
  }
  return out;
}

}  // namespace engine::ui
