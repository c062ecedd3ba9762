/*
 * Checks which UI element the pointer is over and when a button counts as pressed, both by direct
 * calls and through scripted touches. Panels are built under the canvas node, listeners count the
 * presses, and each touch helper queues one frame of touches and then steps one frame, so its
 * effect can be checked as soon as it returns. A touch presses a button when the same finger id
 * goes down and comes up on it, with frames between the two allowed.
 */
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/support/UiFixture.h"

using engine::TouchPhase;
using engine::Vector2;
using engine::ui::Button;
using engine::ui::EventSystem;
using engine::ui::Image;

namespace {
// A 200 x 100 unit panel in the middle of the 540 x 960 screen: 100 x 50 pixels.
constexpr Vector2 kInside{270, 480};
// The panel covers x 220 to 320 and y 455 to 505, so this point misses it on both axes.
constexpr Vector2 kOutside{20, 20};
}  // namespace

class PointerTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Input gets the address of the fixture's own member, so the frames queued on it later are the
    // ones the engine reads.
    engine().Service<engine::Input>().AddSource(&touches);
  }
  engine::Node& Panel(engine::Node& parent, const char* name) {
    return AddRect(parent, name, {.sizeDelta = {200, 100}}).node();
  }
  // Asks the event system directly, so no touch and no frame is needed to see a change.
  bool Over(const Vector2& p) { return engine().Service<engine::ui::EventSystem>().IsOverAny(p); }
  void Touch(TouchPhase phase, const Vector2& at) {
    touches.QueueTouches({{0, at, {0, 0}, phase}});
    Frames(1);
  }
  void Fingers(std::vector<engine::Touch> frame) {
    touches.QueueTouches(std::move(frame));
    Frames(1);
  }
  // Down and up go into separate frames, both as finger 0.
  void Tap(const Vector2& down, const Vector2& up) {
    Touch(TouchPhase::Began, down);
    Touch(TouchPhase::Ended, up);
  }
  engine::ScriptedInputSource touches;
};

TEST_F(PointerTest, AnImageCatchesThePointerWhileActiveAndARaycastTarget) {
  engine::Node& node = Panel(*canvasNode, "image");
  Image& image = node.AddComponent<Image>();
  EXPECT_TRUE(Over(kInside));
  EXPECT_FALSE(Over(kOutside));

  // No frame is stepped between these changes and the checks: showing, hiding and switching the
  // target off must count at once.
  node.SetActive(false);
  EXPECT_FALSE(Over(kInside));
  node.SetActive(true);
  EXPECT_TRUE(Over(kInside));
  image.SetRaycastTarget(false);
  EXPECT_FALSE(Over(kInside));
  image.SetRaycastTarget(true);
  // The image's own node stays active here; an inactive ancestor is enough to take it out.
  canvasNode->SetActive(false);
  EXPECT_FALSE(Over(kInside));
  // The canvas is shown again first, so that only the destruction can explain the misses below.
  canvasNode->SetActive(true);
  engine::Destroy(node);
  // A destroyed node stops catching the pointer at once, before the next frame, and stays gone
  // after it.
  EXPECT_FALSE(Over(kInside));
  Frames(1);
  EXPECT_FALSE(Over(kInside));
}

TEST_F(PointerTest, PressCallsTheBindingsOnlyWhenInteractableAndActive) {
  engine::Node& node = Panel(*canvasNode, "button");
  Button& button = node.AddComponent<Button>();
  int presses = 0;
  button.onClick().AddListener([&] { ++presses; });
  button.onClick().AddListener([&] { presses += 10; });

  EXPECT_TRUE(button.Press());
  // 1 + 10: both listeners ran, once each. The same 11 further down shows that the two refused
  // presses called neither.
  EXPECT_EQ(presses, 11);
  button.SetInteractable(false);
  EXPECT_FALSE(button.Press());
  EXPECT_TRUE(Over(kInside));  // a shown button covers what is under it, usable or not
  button.SetInteractable(true);
  node.SetActive(false);
  EXPECT_FALSE(button.Press());
  EXPECT_FALSE(Over(kInside));
  EXPECT_EQ(presses, 11);
  node.SetActive(true);
  EXPECT_TRUE(button.HitTest(kInside));
  EXPECT_FALSE(button.HitTest(kOutside));
}

TEST_F(PointerTest, AFingerDownAndUpOnTheButtonPressesIt) {
  Button& button = Panel(*canvasNode, "button").AddComponent<Button>();
  int presses = 0;
  button.onClick().AddListener([&] { ++presses; });

  Tap(kInside, kInside);
  EXPECT_EQ(presses, 1);
  Tap(kInside, kOutside);  // slid off before lifting
  Tap(kOutside, kInside);  // went down elsewhere
  EXPECT_EQ(presses, 1);
}

TEST_F(PointerTest, TheTopmostTargetTakesTheTouchAndPassesItToItsButton) {
  engine::Node& buttonNode = Panel(*canvasNode, "button");
  Button& button = buttonNode.AddComponent<Button>();
  int presses = 0;
  button.onClick().AddListener([&] { ++presses; });
  // A picture on the button (its child) hands the press to the button.
  Panel(buttonNode, "icon").AddComponent<Image>();
  Tap(kInside, kInside);
  EXPECT_EQ(presses, 1);

  // A later sibling is drawn over the button and keeps the touch from it.
  engine::Node& cover = Panel(*canvasNode, "cover");
  cover.AddComponent<Image>();
  Tap(kInside, kInside);
  EXPECT_EQ(presses, 1);
  // With the cover hidden the same tap reaches the button again, so it was the cover alone that
  // kept the touch.
  cover.SetActive(false);
  Tap(kInside, kInside);
  EXPECT_EQ(presses, 2);
}

TEST_F(PointerTest, EachFingerPressesOnlyTheButtonItWentDownOn) {
  // At half a pixel a unit the two buttons sit 150 pixels to either side of the middle and are 50
  // pixels high, so they do not overlap.
  auto& rectA = AddRect(*canvasNode, "a", {.anchoredPosition = {0, 300}, .sizeDelta = {200, 100}});
  auto& rectB = AddRect(*canvasNode, "b", {.anchoredPosition = {0, -300}, .sizeDelta = {200, 100}});
  int a = 0;
  int b = 0;
  rectA.node().AddComponent<Button>().onClick().AddListener([&] { ++a; });
  rectB.node().AddComponent<Button>().onClick().AddListener([&] { ++b; });
  const Vector2 atA = rectA.screenRect().center();
  const Vector2 atB = rectB.screenRect().center();

  Fingers({{0, atA, {0, 0}, TouchPhase::Began}, {1, atB, {0, 0}, TouchPhase::Began}});
  // Finger 0 is left out of this frame, yet its press stays open: it lifts on A in the next frame
  // and counts.
  Fingers({{1, atA, {0, 0}, TouchPhase::Ended}});  // went down on B, comes up on A
  Fingers({{0, atA, {0, 0}, TouchPhase::Ended}});
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);

  // A finger that goes down again forgets its first button; a cancelled one presses nothing.
  Fingers({{0, atA, {0, 0}, TouchPhase::Began}});
  // The same id begins again without having ended, which replaces the press on A with one on
  // nothing.
  Fingers({{0, kOutside, {0, 0}, TouchPhase::Began}});
  Fingers({{0, atA, {0, 0}, TouchPhase::Ended}});
  Fingers({{1, atB, {0, 0}, TouchPhase::Began}});
  Fingers({{1, atB, {0, 0}, TouchPhase::Canceled}});
  Fingers({{1, atB, {0, 0}, TouchPhase::Ended}});
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  // And the fingers still work after all that.
  Fingers({{1, atB, {0, 0}, TouchPhase::Began}, {0, atA, {0, 0}, TouchPhase::Began}});
  // The fingers are listed in the opposite order to the buttons, so each must be matched by id and
  // not by its place in the frame.
  Fingers({{1, atB, {0, 0}, TouchPhase::Ended}, {0, atA, {0, 0}, TouchPhase::Ended}});
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
}
