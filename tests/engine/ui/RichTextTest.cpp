/*
 * Checks the rich text parser on its own and then the label component that runs it. The parser
 * cases compare whole element lists, once through the call that returns a new vector and twice
 * through the call that fills the caller's. The label test then sees the same elements as plain
 * text, as a line count and as a colour with its alpha.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/ui/RichTextLabel.h"
#include "tests/support/EngineFixture.h"

using engine::ui::kSpritePlaceholder;
using engine::ui::ParseRichText;
using engine::ui::TextElement;
using Kind = engine::ui::TextElement::Kind;

namespace {
// Text and line breaks carry the sprite index -1, so an expected element matches in kind, text and
// index together.
TextElement Text(std::string s) { return {Kind::Text, std::move(s), -1}; }
TextElement Sprite(int index) { return {Kind::Sprite, {}, index}; }
TextElement Break() { return {Kind::LineBreak, {}, -1}; }
}  // namespace

TEST(RichTextTest, ParsesSpritesAndLineBreaksAndKeepsEverythingElseAsText) {
  struct Case {
    const char* text;
    std::vector<TextElement> elements;
  };
  // A tag that does not fit stays in the surrounding text: an empty or non-numeric sprite index,
  // an unclosed tag and bold tags come back unchanged and unsplit. Tag case does not matter for
  // the break, and a newline counts as one. In "<<br>>" the outer brackets survive as text on both
  // sides of the break.
  const Case cases[] = {
      {"+12.5<sprite=0>", {Text("+12.5"), Sprite(0)}},
      {"Add<br>Welder", {Text("Add"), Break(), Text("Welder")}},
      {"<sprite=12>MAX<BR>", {Sprite(12), Text("MAX"), Break()}},
      {"a\nb", {Text("a"), Break(), Text("b")}},
      {"<b>bold</b>", {Text("<b>bold</b>")}},
      {"<sprite=>x<sprite=a1>", {Text("<sprite=>x<sprite=a1>")}},
      {"3 < 4 <br> 5", {Text("3 < 4 "), Break(), Text(" 5")}},
      {"<<br>>", {Text("<"), Break(), Text(">")}},
      {"open <sprite=0", {Text("open <sprite=0")}},
      {"", {}},
  };
  // Into one vector reused from text to text, in both orders, so that every case follows
  // longer and shorter lists and elements of other kinds: nothing of the last text remains.
  std::vector<TextElement> reused;
  for (const Case& c : cases) {
    EXPECT_EQ(ParseRichText(c.text), c.elements) << c.text;
    ParseRichText(c.text, reused);
    EXPECT_EQ(reused, c.elements) << "after the previous case: " << c.text;
  }
  for (auto c = std::rbegin(cases); c != std::rend(cases); ++c) {
    ParseRichText(c->text, reused);
    EXPECT_EQ(reused, c->elements) << "after the next case: " << c->text;
  }
}

class RichTextLabelTest : public EngineTest {};

TEST_F(RichTextLabelTest, KeepsTextParsedAndColourWithAlpha) {
  engine::ui::RichTextLabel* label = nullptr;
  Load("s", [&](engine::Scene& s) { label = &s.CreateRoot("label").AddComponent<engine::ui::RichTextLabel>(); });
  label->SetText("+12.5<sprite=0><br>ok");
  // The plain text holds the placeholder where the sprite stood and a newline for the break, and
  // one break makes two lines.
  EXPECT_EQ(label->GetParsedText(), "+12.5" + std::string(kSpritePlaceholder) + "\nok");
  EXPECT_EQ(label->lineCount(), 2);
  label->SetText("99");
  EXPECT_EQ(label->elements(), std::vector<TextElement>{Text("99")});
  EXPECT_EQ(label->lineCount(), 1);

  label->SetColor({1, 0.5f, 0, 0.8f});
  EXPECT_FLOAT_EQ(label->alpha(), 0.8f);
  // Alpha is the fourth colour component, so red, green and blue must come through unchanged.
  label->SetAlpha(0.25f);
  EXPECT_EQ(label->color(), engine::Vector4(1, 0.5f, 0, 0.25f));
}
