/*
 * Checks that a shadow label copies text, font size and fade from a source label while keeping its
 * own colour. SetUp puts the copy on a child node of the source; the tests change the source, run
 * a frame and read the copy, which is updated in the frame's late update.
 */
#include <gtest/gtest.h>

#include "engine/ui/LabelShadow.h"
#include "engine/ui/RichTextLabel.h"
#include "tests/support/EngineFixture.h"

using engine::ui::LabelShadow;
using engine::ui::RichTextLabel;

class LabelShadowTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Load("labels", [this](engine::Scene& s) {
      engine::Node& node = s.CreateRoot("Text");
      source = &node.AddComponent<RichTextLabel>();
      engine::Node& copyNode = node.CreateChild("Shadow");
      copy = &copyNode.AddComponent<RichTextLabel>();
      shadow = &copyNode.AddComponent<LabelShadow>();
      shadow->source = source;
      shadow->colour = {0.1f, 0.0f, 0.0f, 0.8f};
    });
  }
  RichTextLabel* source = nullptr;
  RichTextLabel* copy = nullptr;
  LabelShadow* shadow = nullptr;
};

TEST_F(LabelShadowTest, TheCopyFollowsTheTextSizeAndFadeOfItsSourceInItsOwnColour) {
  source->SetText("+14<sprite=0>");
  source->SetFontSize(0.5f);
  source->SetColor({1.0f, 0.9f, 0.3f, 0.5f});
  EXPECT_TRUE(copy->text().empty()) << "not before the frame's late update";
  Frames(1);
  EXPECT_EQ(copy->text(), "+14<sprite=0>");
  EXPECT_EQ(copy->elements(), source->elements());
  EXPECT_FLOAT_EQ(copy->fontSize(), 0.5f);
  EXPECT_FLOAT_EQ(copy->color().r, 0.1f);
  // The shadow's 0.8 times the source's 0.5.
  EXPECT_FLOAT_EQ(copy->alpha(), 0.4f) << "its own alpha times the source's";

  source->SetAlpha(0.0f);
  source->SetText("+2.5");
  Frames(1);
  EXPECT_EQ(copy->text(), "+2.5");
  EXPECT_FLOAT_EQ(copy->alpha(), 0.0f) << "faded out with the source";
}

TEST_F(LabelShadowTest, WithoutASourceTheCopyShowsNothing) {
  source->SetText("99");
  Frames(1);
  // An untouched source is fully opaque, so the shadow's own 0.8 comes through unchanged.
  ASSERT_FLOAT_EQ(copy->alpha(), 0.8f);
  // This destroys the label component but not its node, so the copy on the child node lives on
  // without a source.
  engine::Destroy(source);
  Frames(1);
  EXPECT_FLOAT_EQ(copy->alpha(), 0.0f);
}
