#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// One element of a rich text: a run of plain text, an inline sprite or a line break.
struct TextElement {
  enum class Kind { Text, Sprite, LineBreak };
  Kind kind = Kind::Text;
  std::string text;      // for Text
  int spriteIndex = -1;  // for Sprite

  bool operator==(const TextElement&) const = default;
};

// Splits a rich text into its elements. Understood tags (names in any case): <sprite=N>
// (N decimal digits) and <br>; a newline character is a line break too. Anything else in
// angle brackets, and a '<' that opens no tag, stays as text. Neighbouring text is kept
// in one run.
std::vector<TextElement> ParseRichText(std::string_view text);
// The same into `elements`, replacing what it held and reusing its storage: a text of no
// more elements than the last, and no longer runs, is parsed without allocating.
void ParseRichText(std::string_view text, std::vector<TextElement>& elements);

// What a sprite stands as in the plain text: U+FFFC OBJECT REPLACEMENT CHARACTER.
inline constexpr std::string_view kSpritePlaceholder = "\xEF\xBF\xBC";

// The elements as plain text: line breaks as '\n', sprites as kSpritePlaceholder.
std::string PlainText(const std::vector<TextElement>& elements);

}  // namespace engine::ui
