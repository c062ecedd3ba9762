// The tap-on-crack hint points at the crack it came up for, and keeps pointing at it while
// the boiler turns: the hand's fingertip lies over the crack's look on screen, and the hand
// is drawn there (the frame differs from one drawn with the hint hidden).
#include <memory>

#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/boiler/BoilerSystemController.h"
#include "game/boiler/Crack.h"
#include "game/flow/UIManager.h"
#include "tests/scene/look/SceneOnScreen.h"

namespace look {
namespace {

// The fingertip within this many pixels of the crack's middle.
constexpr float kPointsWithin = 4.0f;

class TapHintLookTest : public LookTest {
 protected:
  // The fingertip is the hint's pivot (the rectangle's y runs up, the screen's down).
  static engine::Vector2 Fingertip(const engine::Node& hint) {
    const auto& rect = *hint.GetComponent<engine::ui::RectTransform>();
    const engine::ui::Rect box = rect.screenRect();
    const engine::Vector2 pivot = rect.pivot();
    return {box.min.x + pivot.x * box.size.x, box.min.y + (1.0f - pivot.y) * box.size.y};
  }
};

TEST_P(TapHintLookTest, TheHandPointsAtItsCrackAndFollowsItAsTheBoilerTurns) {
  if (!Open(std::make_shared<engine::MemoryStore>())) return;
  UIManager& ui = *UIManager::Instance();
  BoilerSystemController& boiler = *engine::SceneManager::FindObjectOfType<BoilerSystemController>();
  engine::Node& hint = *ui.tapOnCrackTutorialObject;
  scene().Steps(2);  // the game starts and puts the hints away
  for (int frame = 0; frame < 60 * 60 && !hint.activeSelf(); ++frame) scene().Steps(1);
  ASSERT_TRUE(hint.activeSelf()) << "no tap hint within a minute of a new game";
  ASSERT_FALSE(boiler.GetActiveCracks().empty());
  const Crack& crack = *boiler.GetActiveCracks().back();  // the hint comes up with its crack
  scene().Steps(30);  // the crack's camera shake is over: the view stands still

  engine::Node& turning = *boiler.cracksHolder->parent();
  for (const float turn : {0.0f, 25.0f, -25.0f}) {
    SCOPED_TRACE(turn);
    turning.SetLocalEulerAngles({0.0f, turn, 0.0f});
    scene().Steps(1);
    const engine::Vector2 target = SceneOnScreen::ScreenPoint(crack.GetWeldHolder()->position());
    const engine::Vector2 tip = Fingertip(hint);
    EXPECT_LE(glm::length(tip - target), kPointsWithin)
        << "fingertip at " << tip.x << ", " << tip.y << ", crack at " << target.x << ", " << target.y;

    const Frame shown = scene().Draw();
    hint.SetActive(false);
    const Frame bare = scene().Draw();
    hint.SetActive(true);
    Keep("hint", shown);
    // The hand reaches down from its fingertip: some pixel just below the tip is the hand's.
    bool drawn = false;
    for (float dy = 4.0f; dy <= 40.0f && !drawn; dy += 4.0f) {
      drawn = Distance(shown.at(tip + engine::Vector2(0.0f, dy)), bare.at(tip + engine::Vector2(0.0f, dy))) >= 30;
    }
    EXPECT_TRUE(drawn) << "the hand is not drawn at its fingertip";
  }
}

INSTANTIATE_TEST_SUITE_P(Portrait, TapHintLookTest, kScreens,
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

}  // namespace
}  // namespace look
