#include <string>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/MoneyFixture.h"

namespace {

engine::Vector2 Anchored(engine::Node* element) {
  return element->GetComponent<engine::ui::RectTransform>()->anchoredPosition();
}

}  // namespace

TEST_F(MoneyTest, AGainSendsTheEarnElementAndASpendOrNothingTheLoseElement) {
  struct Case {
    float amount;
    const char* element;
    const char* text;
  };
  // The text is rounded to the nearest whole number, 49.6 to 50 and -20.4 to -20, and zero counts
  // as a loss. The amounts stay within the balance of 100, since a refused spend makes no element.
  for (const Case& c : {Case{49.6f, "earn", "50"}, Case{-20.4f, "lose", "-20"}, Case{0.0f, "lose", "0"}}) {
    SCOPED_TRACE(c.text);
    Restart();
    Build(100.0f);
    money().OnMoneyAction({0, 0, 0}, c.amount, true, false);
    engine::Node* element = Flying(c.element);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(canvasNode->childCount(), 2u) << "one element only";
    EXPECT_EQ(element->GetComponent<engine::ui::RichTextLabel>()->text(), c.text);
  }
}

TEST_F(MoneyTest, AnAnimatedChangeLandsOneSecondAfterTheCallWhateverTheTimeScale) {
  // At half speed, a delay in scaled time would need about 120 frames. Landing between frames 59
  // and 61 in both passes shows that it runs on real time.
  for (const float timeScale : {1.0f, 0.5f}) {
    SCOPED_TRACE(timeScale);
    Restart();
    Build(100.0f);
    engine::Time::SetTimeScale(timeScale);
    MoneyChanges changes;
    money().OnMoneyAction({0, 0, 0}, 50.0f, true, false);
    Frames(59);
    EXPECT_FLOAT_EQ(money().currentMoney(), 100.0f);
    EXPECT_EQ(changes.size(), 0u);
    EXPECT_EQ(plays(), 0);
    Frames(2);
    EXPECT_FLOAT_EQ(money().currentMoney(), 150.0f);
    EXPECT_FLOAT_EQ(stored(), 150.0f);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(plays(), 1);
  }
}

TEST_F(MoneyTest, TheElementStartsOnTheScreenPointOfTheWorldPoint) {
  Build(100.0f);
  // The point lies off the canvas plane at z = 0, so its world x and y cannot simply be taken
  // over; it has to go through the camera.
  const engine::Vector3 world(2.0f, -1.5f, 4.0f);
  const engine::Vector2 screen(camera->WorldToScreenPoint(world));
  money().OnMoneyAction(world, 50.0f, true, false);
  engine::Node* element = Flying("earn");
  ASSERT_NE(element, nullptr);
  // No frame has passed yet, so this is still the starting place, before the first move shifts it.
  const engine::Vector2 centre = element->GetComponent<engine::ui::RectTransform>()->screenRect().center();
  ExpectNear(centre, screen, 1e-2f);
}

TEST_F(MoneyTest, AUserInterfacePointIsTracedThroughTheCameraOntoTheCanvasPlane) {
  // The camera's ray through the screen point of a point on the canvas plane (z = 0) meets
  // the plane at that very point.
  Build(100.0f);
  // Unlike the test above, the last argument is true here and the result is compared in world
  // space.
  const engine::Vector3 world(2.0f, -1.5f, 0.0f);
  money().OnMoneyAction(world, 50.0f, true, true);
  engine::Node* element = Flying("earn");
  ASSERT_NE(element, nullptr);
  const engine::Vector3 placed = element->position();
  EXPECT_NEAR(placed.x, world.x, 1e-3f);
  EXPECT_NEAR(placed.y, world.y, 1e-3f);
  EXPECT_NEAR(placed.z, 0.0f, 1e-3f);
}

TEST_F(MoneyTest, TheElementFliesBelowThePanelThenAwaySidewaysAndIsDestroyed) {
  // The panel sits at an anchored position of the canvas, as does the element, so the
  // element's place on the panel is the panel's anchored position.
  struct Case {
    engine::Vector2 panelAt;
    engine::Vector2 away;
  };
  // For the panel at (300, 700) the first move ends at (100, 500), for the one at (-300, 700) at
  // (-500, 500): the offset is not mirrored. The second move keeps that height and goes to x = 800
  // or -800, on the panel's own side.
  for (const Case& c : {Case{{300, 700}, {800, 500}}, Case{{-300, 700}, {-800, 500}}}) {
    SCOPED_TRACE(c.away.x);
    Restart();
    Build(100.0f);
    // The panel has to be in place before the call, which is when the flight begins.
    panel->SetAnchoredPosition(c.panelAt);
    const engine::Vector2 below = c.panelAt - engine::Vector2(200, 200);
    money().OnMoneyAction({0, 0, 0}, 50.0f, true, false);
    engine::Node* element = Flying("earn");
    ASSERT_NE(element, nullptr);
    // The Ref turns false once the node is destroyed, while the raw pointer would dangle. So
    // element is read only up to the last check of alive that expects it to be there.
    const engine::Ref<engine::Node> alive(element);
    const engine::Vector2 start = Anchored(element);
    ExpectNear(start, {0, 0}, 1e-2f);  // the world origin is the screen centre

    Frames(30);  // half of the first second: OutQuad is three quarters of the way
    // OutQuad at half time gives 1 - (1 - 0.5)^2 = 0.75.
    ExpectNear(Anchored(element), start + 0.75f * (below - start), 1e-2f);
    Frames(30);
    ExpectNear(Anchored(element), below, 1e-2f);
    Frames(29);  // the move away is made as the first one ends and runs 0.5 s
    ASSERT_TRUE(alive);
    // One frame short of the 30 that the move takes, so the element is close to its goal but not
    // on it, hence the wider tolerance.
    ExpectNear(Anchored(element), c.away, 1.0f);
    Frames(1);
    EXPECT_FALSE(alive) << "destroyed when the second move completes";
    Frames(1);
    EXPECT_EQ(canvasNode->childCount(), 1u);
  }
}

TEST_F(MoneyTest, TheFlyingElementStopsWithTheManager) {
  Build(100.0f);
  money().OnMoneyAction({0, 0, 0}, 50.0f, true, false);
  engine::Node* element = Flying("earn");
  ASSERT_NE(element, nullptr);
  Frames(10);
  const engine::Vector2 where = Anchored(element);
  engine::Destroy(money().node());
  // Two seconds, longer than both moves together, so a move that outlived the manager would have
  // shifted or destroyed the element by now.
  Frames(120);
  ExpectNear(Anchored(element), where, 1e-4f);
  EXPECT_NE(Flying("earn"), nullptr) << "no move is left to destroy it";
  EXPECT_FLOAT_EQ(stored(), 150.0f) << "the gain on its way was saved when it was asked for";
}
