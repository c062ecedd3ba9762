/*
 * Follows floating value texts from the pool to the screen and back. The fixture fills a
 * TextIndicatorPoolManager with three indicators built from a template, Spawn fetches one and
 * starts it, and Frames lets it drift, fade, shrink and return to the stock. Position, alpha,
 * scale and stock size are read at chosen frames of 1/60 s, so the frame counts within a test add
 * up and depend on each other.
 */
#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "engine/ui/RichTextLabel.h"
#include "game/pools/TextIndicatorPoolManager.h"
#include "tests/support/GameFixture.h"

using VornUtils::TextIndicator;
using VornUtils::TextIndicatorPoolManager;
using VornUtils::TextIndicatorTypes;

namespace {

engine::Template IndicatorTemplate() {
  return [](engine::Node& parent) -> engine::Node& {
    engine::Node& n = parent.CreateChild("indicator");
    auto& label = n.AddComponent<engine::ui::RichTextLabel>();
    label.SetFontSize(40);
    auto& indicator = n.AddComponent<TextIndicator>();
    indicator.upwardSpeed = 1.0f;
    indicator.valueText = &label;
    // The second colour is the only one with an alpha of 0.8, so an alpha of 0.8 in a test shows
    // that Positive chose it.
    indicator.colors = {{1, 1, 1, 1}, {0, 1, 0, 0.8f}, {1, 0, 0, 1}, {1, 1, 0, 1}, {1, 0.5f, 0, 1}};
    return n;
  };
}

}  // namespace

class TextIndicatorTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Load("texts", [this](engine::Scene& s) {
      engine::Node& root = s.CreateRoot("texts");
      auto& pool = root.AddComponent<TextIndicatorPoolManager>();
      pool.poolCount = 3;
      pool.poolHolder = &root.CreateChild("holder");
      pool.poolerTemplate = IndicatorTemplate();
      parent = &s.CreateRoot("crack");
      // With the spawn offset of (0, 1, 0) an indicator starts at (5, 1, 0), away from the origin
      // on both axes.
      parent->SetLocalPosition({5, 0, 0});
    });
    Frames(1);
  }
  TextIndicatorPoolManager& pool() { return *TextIndicatorPoolManager::Instance(); }
  // Returns null when the pool has nothing left, so a caller that may have emptied it must check
  // the result.
  TextIndicator* Spawn(bool follow = false, bool randomized = false) {
    TextIndicator* t = pool().FetchFromPool();
    if (t) t->SpawnIndicator("12.5", *parent, {0, 1, 0}, TextIndicatorTypes::Positive, 1.0f, follow, randomized);
    return t;
  }
  engine::Node* parent = nullptr;
};

TEST_F(TextIndicatorTest, ShowsTheValueWithTheIconFadesShrinksAndReturnsOnScheduleOnce) {
  TextIndicator* t = Spawn();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->valueText->text(), "+12.5<sprite=0>");
  EXPECT_FLOAT_EQ(t->valueText->alpha(), 0.8f);
  EXPECT_EQ(t->node().parent(), &*pool().poolHolder) << "it does not follow its parent";
  EXPECT_NEAR(t->node().position().x, 5.0f, 1e-5f);
  Frames(29);  // 0.5 s after the spawn: still fully visible
  EXPECT_FLOAT_EQ(t->valueText->alpha(), 0.8f);
  // It starts at height 1 and rises 1 unit per second: 29 frames of 1/60 s bring it to about
  // 1.483.
  EXPECT_NEAR(t->node().position().y, 1.0f + 29.0f / 60.0f, 1e-4f) << "drifting up";
  Frames(23);  // ~0.87 s: fading, not yet shrinking
  EXPECT_LT(t->valueText->alpha(), 0.8f);
  EXPECT_FLOAT_EQ(t->node().localScale().x, 1.0f);
  Frames(3);  // ~0.92 s: shrinking
  EXPECT_LT(t->node().localScale().x, 1.0f);
  Frames(10);  // ~1.1 s: shrunk to nothing, still fading
  EXPECT_NEAR(t->node().localScale().x, 0.0f, 1e-5f);
  EXPECT_EQ(pool().stock().size(), 2u);
  // The steps so far are 29 + 23 + 3 + 10 + 10 = 75 frames, exactly 1.25 s.
  Frames(10);  // past 1.25 s: back in the pool
  EXPECT_EQ(pool().stock().size(), 3u);
  EXPECT_FALSE(t->node().activeSelf());
  EXPECT_EQ(t->valueText->text(), "99");
  // Waits another second because a second return of the same indicator would raise the stock to 4.
  Frames(60);
  EXPECT_EQ(pool().stock().size(), 3u);
}

TEST_F(TextIndicatorTest, ARespawnStartsFreshAndAFullPoolShowsNothingUntilOneReturns) {
  TextIndicator* a = Spawn();
  Spawn(true);
  Spawn(false, true);
  EXPECT_EQ(Spawn(), nullptr) << "the pool is empty";
  // 80 frames are about 1.33 s, enough for all three to come back after 1.25 s.
  Frames(80);
  EXPECT_EQ(pool().stock().size(), 3u);
  TextIndicator* again = Spawn();
  // Getting the same object back matters here: it had shrunk to nothing and faded, so a scale of 1
  // and an alpha of 0.8 show that the spawn resets both.
  EXPECT_EQ(again, a);
  EXPECT_FLOAT_EQ(again->node().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(again->valueText->alpha(), 0.8f);
}

TEST_F(TextIndicatorTest, AFollowingIndicatorMovesWithItsParentAndARandomOneStaysInItsBand) {
  TextIndicator* follower = Spawn(true);
  // No frame is stepped after this move, so the follower's new position comes from being a child
  // of the parent and not from its own update.
  parent->SetLocalPosition({7, 0, 0});
  EXPECT_EQ(follower->node().parent(), parent);
  EXPECT_NEAR(follower->node().position().x, 7.0f, 1e-5f);
  // Spawned after the parent moved, so its band is centred on x = 7 and reaches 0.6 to either
  // side, from 6.4 to 7.6.
  TextIndicator* random = Spawn(false, true);
  EXPECT_LE(std::fabs(random->node().position().x - 7.0f), 0.6f + 1e-5f);
}
