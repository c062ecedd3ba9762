/*
 * Checks the geometry of the UI: how the canvas scales to the screen, how anchors, pivot and size
 * place a rectangle in its parent, and how screen points map to local points and back. Canvas and
 * local spaces have y pointing up with the origin at the pivot, while screen pixels count down
 * from the top left, so many expected values contain a flip. The tests run on a 540 x 960 screen
 * with a 1080 x 1920 reference unless they set another, which makes one unit half a pixel. Results
 * are read straight after a change, without running a frame.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "tests/support/UiFixture.h"

using engine::Vector2;
using engine::Vector3;
using engine::ui::Canvas;
using engine::ui::Rect;
using engine::ui::RectTransform;

class CanvasTest : public UiTest {};

TEST_F(CanvasTest, ScalesWithTheScreenMatchingWidthAndHeightHalfAndHalf) {
  struct Case {
    int width, height;
    float scale;
    Vector2 units;
  };
  // The canvas size in units is the screen size divided by the scale: 1280 / (2/3) = 1920 and 720
  // / (2/3) = 1080. In the first two rows width and height give the same ratio, so the matching
  // has no effect.
  const Case cases[] = {
      {540, 960, 0.5f, {1080, 1920}},
      {1080, 1920, 1.0f, {1080, 1920}},
      // Landscape: sqrt(1280 * 720 / (1080 * 1920)) = 2/3.
      {1280, 720, 2.0f / 3.0f, {1920, 1080}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    StartScreen(c.width, c.height);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
    ExpectVec2Near(canvas->rect().size, c.units, 1e-2f);
    // The canvas covers the screen exactly.
    const Rect screen = canvas->screenRect();
    ExpectVec2Near(screen.min, {0, 0}, 1e-2f);
    ExpectVec2Near(screen.size, {float(c.width), float(c.height)}, 1e-2f);
  }
}

TEST_F(CanvasTest, MatchingOnlyWidthOrOnlyHeight) {
  // Match 0 uses the width ratio alone, about 1.185, and match 1 the height ratio alone, 0.375.
  EXPECT_NEAR(Canvas::ScaleFor({1280, 720}, {1080, 1920}, 0.0f), 1280.0f / 1080.0f, 1e-5f);
  EXPECT_NEAR(Canvas::ScaleFor({1280, 720}, {1080, 1920}, 1.0f), 720.0f / 1920.0f, 1e-5f);
  canvas->SetMatchWidthOrHeight(0.0f);
  EXPECT_NEAR(canvas->scaleFactor(), 0.5f, 1e-6f);
  // The match is still 0, so only the width counts: 540 / 540 = 1, and a unit becomes a pixel.
  canvas->SetReferenceResolution({540, 540});
  EXPECT_NEAR(canvas->scaleFactor(), 1.0f, 1e-6f);
  ExpectVec2Near(canvas->rect().size, {540, 960});
}

// Expand keeps the whole reference on the screen: a phone narrower than 9:16 gets a taller
// canvas of the full reference width, a wider screen a wider canvas of the full height.
TEST_F(CanvasTest, ExpandFitsTheWholeReferenceOnEveryScreen) {
  using Mode = Canvas::ScreenMatchMode;
  const Vector2 reference{1080, 1920};
  // Expand takes the smaller of the two ratios: here the width's 0.410 against the height's 0.5.
  EXPECT_NEAR(Canvas::ScaleFor({443, 960}, reference, Mode::Expand, 0.5f), 443.0f / 1080.0f, 1e-6f);
  // Now the height's 0.5 is the smaller one, against 720 / 1080 = 0.667 for the width.
  EXPECT_NEAR(Canvas::ScaleFor({720, 960}, reference, Mode::Expand, 0.5f), 0.5f, 1e-6f);
  // The overload without a mode must agree with the explicit matching mode.
  EXPECT_NEAR(Canvas::ScaleFor({443, 960}, reference, Mode::MatchWidthOrHeight, 0.5f),
              Canvas::ScaleFor({443, 960}, reference, 0.5f), 1e-6f);
  StartScreen(443, 960);
  canvas->SetScreenMatchMode(Mode::Expand);
  // The width stays at the full 1080 units and the height grows from 1920 to about 2340.
  ExpectVec2Near(canvas->rect().size, {1080, 960.0f * 1080.0f / 443.0f}, 1e-2f);
}

class RectLayoutTest : public UiTest {
 protected:
  // A 400 x 200 parent in the middle of the canvas, pivot at its centre.
  RectTransform& Parent() { return AddRect(*canvasNode, "parent", {.sizeDelta = {400, 200}}); }
};

TEST_F(RectLayoutTest, AnchorsPivotAndSizePlaceTheRectInItsParent) {
  struct Case {
    const char* name;
    Layout layout;
    Rect expected;  // in the parent's local space, origin at the parent's pivot
  };
  // The parent spans -200 to 200 and -100 to 100. Where the anchors coincide, sizeDelta is the
  // size: from the top-right corner (200, 100), an offset of (-10, -20) puts the pivot at (190,
  // 80), and a top-right pivot puts the minimum at (90, 30). Where they are apart, sizeDelta is
  // added to the distance between them: 400 - 20 = 380. The offset then counts from the point of
  // the anchor span that matches the pivot, so a top-left pivot offset by (5, -5) lands at (-195,
  // 95).
  const Case cases[] = {
      {"centred", {.sizeDelta = {100, 50}}, {{-50, -25}, {100, 50}}},
      {"bottom-left corner",
       {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .anchoredPosition = {10, 20}, .sizeDelta = {100, 50}},
       {{-190, -80}, {100, 50}}},
      {"top-right corner, pivot top right",
       {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .anchoredPosition = {-10, -20}, .sizeDelta = {100, 50}},
       {{90, 30}, {100, 50}}},
      {"stretched both ways with a margin",
       {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-20, -10}},
       {{-190, -95}, {380, 190}}},
      {"stretched across, pivot at the bottom",
       {.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}, .pivot = {0.5f, 0}, .anchoredPosition = {0, 5}, .sizeDelta = {0, 40}},
       {{-200, 5}, {400, 40}}},
      {"stretched, pivot top left",
       {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0, 1}, .anchoredPosition = {5, -5}, .sizeDelta = {-10, -10}},
       {{-195, -95}, {390, 190}}},
  };
  RectTransform& parent = Parent();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform& rect = AddRect(parent.node(), c.name, c.layout);
    ExpectVec2Near(rect.rectInParent().min, c.expected.min);
    ExpectVec2Near(rect.rectInParent().size, c.expected.size);
    // Without scale or rotation, the size in the parent and the rectangle's own size are the same.
    ExpectVec2Near(rect.rect().size, c.expected.size);
    ExpectVec2Near(rect.anchoredPosition(), c.layout.anchoredPosition);
    // The node sits at the pivot.
    const Vector2 pivotPoint = c.expected.min + c.expected.size * c.layout.pivot;
    // For the top-right case this is (90, 30) + (100, 50) * (1, 1) = (190, 80).
    ExpectVec2Near(Vector2(rect.node().localPosition()), pivotPoint);
  }
}

TEST_F(RectLayoutTest, ResizingAParentKeepsAnchoredPositionsAndStretchesChildren) {
  RectTransform& parent = Parent();
  RectTransform& corner =
      AddRect(parent.node(), "corner", {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .anchoredPosition = {-30, -30}});
  // The band is stretched along the parent's bottom edge, and its child hangs on the band's right
  // end, so a resize has to pass through two levels.
  RectTransform& band = AddRect(parent.node(), "band", {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .sizeDelta = {0, 20}});
  RectTransform& inBand = AddRect(band.node(), "inBand", {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .sizeDelta = {10, 10}});

  parent.SetSizeDelta({600, 300});
  ExpectVec2Near(corner.anchoredPosition(), {-30, -30});
  // The parent's top-right corner is now (300, 150), and the kept offset of -30 leads to (270,
  // 120).
  ExpectVec2Near(Vector2(corner.node().localPosition()), {300 - 30, 150 - 30});
  ExpectVec2Near(band.rect().size, {600, 20});
  ExpectVec2Near(Vector2(band.node().localPosition()), {0, -150});
  // The band's right edge moved out by 100, and its child with it.
  ExpectVec2Near(Vector2(inBand.node().localPosition()), {300, 0});

  // Changing a child's own anchors keeps its anchored position too.
  corner.SetAnchors({0, 0}, {0, 0});
  ExpectVec2Near(corner.anchoredPosition(), {-30, -30});
  // The same offset now counts from the bottom-left corner, so the node itself jumps even though
  // its anchored position has not changed.
  ExpectVec2Near(Vector2(corner.node().localPosition()), {-300 - 30, -150 - 30});
}

TEST_F(RectLayoutTest, MovingTheNodeMovesTheRectAndScaleAndRotationApply) {
  RectTransform& parent = Parent();
  RectTransform& rect = AddRect(parent.node(), "child", {.sizeDelta = {100, 50}});
  rect.node().SetLocalPosition({40, 10, 0});
  // Both numbers agree because the anchors and the parent's pivot are at the centre; with other
  // anchors they would differ by the anchor's offset.
  ExpectVec2Near(rect.anchoredPosition(), {40, 10});

  rect.node().SetLocalScale({2, 2, 1});
  // Scaling happens about the pivot at (40, 10), so the half size of (50, 25) doubles to (100, 50)
  // on each side.
  ExpectVec2Near(rect.rectInParent().min, {40 - 100, 10 - 50});
  ExpectVec2Near(rect.rectInParent().size, {200, 100});
  // The rectangle's own size leaves out the node's scale; only its extent in the parent includes
  // it.
  ExpectVec2Near(rect.rect().size, {100, 50});

  rect.node().SetLocalScale({1, 1, 1});
  rect.node().SetLocalEulerAngles({0, 0, 90});
  // A quarter turn swaps width and height of the box around the rectangle.
  ExpectVec2Near(rect.rectInParent().size, {50, 100});
}

TEST_F(RectLayoutTest, ANodeWithoutARectBetweenKeepsThePositionInTheParentRect) {
  RectTransform& parent = Parent();
  engine::Node& holder = parent.node().CreateChild("holder");
  holder.SetLocalPosition({50, 0, 0});
  RectTransform& rect = AddRect(holder, "child",
                                {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .anchoredPosition = {10, 10}});
  // The search for a parent rectangle passes over the plain node and finds the one above it.
  EXPECT_EQ(rect.parentRect(), &parent);
  ExpectVec2Near(rect.rectInParent().min, {-200 + 10, -100 + 10});
  // The node's position is relative to the holder, so the holder's 50 is taken off to keep the
  // rectangle at -190 in the parent.
  ExpectVec2Near(Vector2(rect.node().localPosition()), {-200 + 10 - 50, -100 + 10});
}

class ScreenPointTest : public UiTest {};

TEST_F(ScreenPointTest, ScreenRectOfACornerElement) {
  // 200 x 100 units at (100, 200) from the bottom left: at scale 0.5 that is 100 x 50
  // pixels, 50 px from the left and 100 px from the bottom of the 960 px screen.
  RectTransform& rect = AddRect(*canvasNode, "panel",
                                {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0},
                                 .anchoredPosition = {100, 200}, .sizeDelta = {200, 100}});
  // The minimum is the top-left corner on the screen: the bottom edge is at 960 - 100 = 860 and
  // the top edge 50 pixels above it, at 810.
  ExpectVec2Near(rect.screenRect().min, {50, 960 - 150});
  ExpectVec2Near(rect.screenRect().size, {100, 50});
  // In canvas units the origin is the centre of 1080 x 1920, so the bottom-left corner is (-540,
  // -960).
  ExpectVec2Near(rect.canvasRect().min, {-540 + 100, -960 + 200});

  Vector2 local;
  // The point is 10 pixels right of and 10 above the bottom-left corner at (50, 860), which is
  // also the pivot; at scale 0.5 that makes 20 units each way.
  ASSERT_TRUE(engine::ui::ScreenPointToLocalPointInRectangle(rect, {60, 850}, local));
  ExpectVec2Near(local, {20, 20});
}

TEST_F(ScreenPointTest, ScreenAndLocalPointsRoundTripOnTurnedAndScaledRects) {
  RectTransform& rect = AddRect(*canvasNode, "panel", {.anchoredPosition = {-120, 300}, .sizeDelta = {300, 160}});
  rect.node().SetLocalEulerAngles({0, 0, 30});
  rect.node().SetLocalScale({1.5f, 0.75f, 1});
  // The points are in the panel's local space, and (-150, 80) is its top-left corner. Each goes
  // out to the screen and back, so the inverse has to undo both the turn and the uneven scale.
  for (const Vector2 p : {Vector2(0, 0), Vector2(140, -70), Vector2(-150, 80), Vector2(33, 12)}) {
    const Vector2 screen = engine::ui::UIWorldToScreenPoint(rect.node().TransformPoint(Vector3(p, 0)));
    Vector2 back;
    ASSERT_TRUE(engine::ui::ScreenPointToLocalPointInRectangle(rect, screen, back));
    ExpectVec2Near(back, p, 1e-2f);
  }
  // Turned edge-on, no screen point meets the rectangle.
  rect.node().SetLocalEulerAngles({0, 90, 0});
  Vector2 unused;
  EXPECT_FALSE(engine::ui::ScreenPointToLocalPointInRectangle(rect, {270, 480}, unused));
}

TEST_F(ScreenPointTest, AScreenPointAsACanvasPointPlacesAnElementThere) {
  // What the flying money does: a screen point becomes an anchored position on the canvas.
  for (const Vector2 screen : {Vector2(270, 480), Vector2(0, 0), Vector2(500, 900)}) {
    Vector2 local;
    ASSERT_TRUE(engine::ui::ScreenPointToLocalPointInRectangle(*canvas, screen, local));
    RectTransform& element = AddRect(*canvasNode, "money", {.sizeDelta = {10, 10}});
    // The local point can be used directly as an anchored position because the element is anchored
    // to the centre, where the canvas has its origin.
    element.SetAnchoredPosition(local);
    ExpectVec2Near(element.screenRect().center(), screen);
  }
  Vector2 corner;
  engine::ui::ScreenPointToLocalPointInRectangle(*canvas, {0, 0}, corner);
  // The top-left pixel is half the width to the left and half the height up, since y changes
  // direction.
  ExpectVec2Near(corner, {-540, 960});
}

TEST_F(ScreenPointTest, ContainsScreenPoint) {
  // 100 x 50 pixels from (50, 810) to (150, 860) on the screen.
  RectTransform& rect = AddRect(*canvasNode, "panel",
                                {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0},
                                 .anchoredPosition = {100, 200}, .sizeDelta = {200, 100}});
  struct Case {
    Vector2 point;
    bool inside;
  };
  // The points lie half a pixel inside two opposite corners and one to five pixels outside the
  // sides; none is exactly on an edge, where rounding could decide.
  const Case cases[] = {
      {{100, 835}, true}, {{50.5f, 810.5f}, true}, {{149.5f, 859.5f}, true}, {{49, 835}, false},
      {{151, 835}, false}, {{100, 805}, false},    {{100, 865}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::ui::RectangleContainsScreenPoint(rect, c.point), c.inside) << c.point.x << ", " << c.point.y;
  }
  // A quarter turn about the pivot (bottom-left corner) swings the rectangle left of it.
  rect.node().SetLocalEulerAngles({0, 0, 90});
  // After the turn the rectangle covers x from 0 to 50 and y from 760 to 860, so the old middle is
  // outside and (40, 820) is inside.
  EXPECT_FALSE(rect.ContainsScreenPoint({100, 835}));
  EXPECT_TRUE(rect.ContainsScreenPoint({40, 820}));
}
