#include "engine/ui/RichText.h"

#include <cctype>

namespace engine::ui {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// The index of "sprite=N", or -1 when the tag is something else.
int SpriteIndex(std::string_view tag) {
  constexpr std::string_view kPrefix = "sprite=";
  if (tag.size() <= kPrefix.size() || !EqualsIgnoringCase(tag.substr(0, kPrefix.size()), kPrefix)) return -1;
  const std::string_view digits = tag.substr(kPrefix.size());
  if (digits.size() > 9) return -1;
  int index = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    index = index * 10 + (c - '0');
  }
  return index;
}

void AppendText(std::vector<TextElement>& out, std::string_view text) {
  if (text.empty()) return;
  if (out.empty() || out.back().kind != TextElement::Kind::Text) out.push_back({TextElement::Kind::Text, {}, -1});
  out.back().text.append(text);
}

}  // namespace

std::vector<TextElement> ParseRichText(std::string_view text) {
  std::vector<TextElement> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      out.push_back({TextElement::Kind::LineBreak, {}, -1});
      ++i;
      continue;
    }
    if (c != '<') {
      const std::size_t next = text.find_first_of("<\n", i);
      const std::size_t end = next == std::string_view::npos ? text.size() : next;
      AppendText(out, text.substr(i, end - i));
      i = end;
      continue;
    }
    // A tag closes at the first '>' with no other '<' before it.
    const std::size_t close = text.find_first_of("<>", i + 1);
    if (close == std::string_view::npos || text[close] != '>') {
      AppendText(out, text.substr(i, 1));
      ++i;
      continue;
    }
    const std::string_view tag = text.substr(i + 1, close - i - 1);
    if (EqualsIgnoringCase(tag, "br")) {
      out.push_back({TextElement::Kind::LineBreak, {}, -1});
    } else if (const int index = SpriteIndex(tag); index >= 0) {
      out.push_back({TextElement::Kind::Sprite, {}, index});
    } else {
      AppendText(out, text.substr(i, close - i + 1));
    }
    i = close + 1;
  }
  return out;
}

std::string PlainText(const std::vector<TextElement>& elements) {
  std::string out;
  for (const TextElement& e : elements) {
    switch (e.kind) {
      case TextElement::Kind::Text: out += e.text; break;
      case TextElement::Kind::Sprite: out += kSpritePlaceholder; break;
      case TextElement::Kind::LineBreak: out += '\n'; break;
    }
  }
  return out;
}

}  // namespace engine::ui
