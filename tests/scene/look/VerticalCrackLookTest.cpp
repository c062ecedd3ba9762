// A vertical crack opens upward in steps: a crack stood on end on the front of the tank,
// looked at along its length a moment after it appears, between its first steps and once
// whole. At each moment the frame shows the crack (drawing without its looks changes the
// pixels across its line) below the height it has reached and nowhere above it.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "game/boiler/Crack.h"
#include "tests/scene/look/FrontCrack.h"
#include "tests/scene/look/SceneOnScreen.h"

namespace look {
namespace {

// Whether the crack is drawn across its line at a point along its length (-0.5 its lower end,
// 0.5 its upper one, in the split's own units): some pixel of a short row across it differs
// from the frame drawn without the crack's looks.
bool DrawnAt(const Crack& crack, float along, const Frame& shown, const Frame& bare) {
  const engine::Node& split = *crack.crackVertical;
  for (float across = -0.4f; across <= 0.401f; across += 0.02f) {
    const engine::Vector2 at = SceneOnScreen::ScreenPoint(split.TransformPoint({along, across, 0.0f}));
    if (Distance(shown.at(at), bare.at(at)) >= 24) return true;
  }
  return false;
}

struct Moment {
  const char* name;
  double seconds;  // after the spawn
  float reached;   // how far up the crack shows, in the split's units
};

class VerticalCrackLookTest : public LookTest {};

TEST_P(VerticalCrackLookTest, AVerticalCrackShowsFromItsLowerEndUpToWhereItHasOpened) {
  if (!Open(std::make_shared<engine::MemoryStore>())) return;
  scene().Steps(30);
  Crack* crack = PlaceFrontCrack(true);
  ASSERT_NE(crack, nullptr);
  ASSERT_NE(crack->crackVertical, nullptr);
  scene().HideCanvases();
  // The reveal opens a quarter within 0.1 s, then a quarter more after each pause of 1 s.
  const Moment moments[] = {
      {"after the first step", 0.6, -0.25f},
      {"after the second step", 1.9, 0.0f},
      {"whole", 4.6, 0.5f},
  };
  double elapsed = 0.0;
  for (const Moment& moment : moments) {
    SCOPED_TRACE(moment.name);
    scene().StepSeconds(moment.seconds - elapsed);
    elapsed = moment.seconds;
    const Frame shown = scene().Draw();
    std::vector<engine::MeshRenderer*> looks = crack->node().GetComponentsInChildren<engine::MeshRenderer>();
    for (engine::MeshRenderer* look : looks) look->SetEnabled(false);
    const Frame bare = scene().Draw();
    for (engine::MeshRenderer* look : looks) look->SetEnabled(true);
    Keep(std::string(moment.name), shown);
    Keep(std::string(moment.name) + " without the crack", bare);
    // Every tenth of its length but the thin tips, leaving a margin round the edge of the wipe.
    for (float along = -0.3f; along <= 0.301f; along += 0.1f) {
      if (std::fabs(along - moment.reached) < 0.06f) continue;
      const bool shouldShow = along < moment.reached;
      EXPECT_EQ(DrawnAt(*crack, along, shown, bare), shouldShow)
          << "at " << along << " along the crack, opened up to " << moment.reached;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Portrait, VerticalCrackLookTest, kScreens,
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

}  // namespace
}  // namespace look
