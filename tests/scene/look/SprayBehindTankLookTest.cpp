// The tank hides what is behind it as far as its steel is opaque. A crack on the far side
// of the tank, under the water, sprays outwards, away from the camera: every drop is behind
// both of the tank's walls. Over the front wall the spray may show through the steel, but
// at most as much as the two half-transparent walls let through of what it adds with no
// tank in the way: (1 - alpha) squared, the water in front only lowering that.
//
// Each pixel's change is measured between frames drawn with the spray and without it, once
// with the tank (wall and water) drawn and once without; the four frames are drawn at the
// same moment, so everything else in them is the same.
#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/boiler/BoilerSystemController.h"
#include "game/boiler/Crack.h"
#include "game/pools/CrackPoolManager.h"
#include "tests/scene/look/SceneOnScreen.h"

namespace look {
namespace {

// Low on the far side, turned off the middle of the screen (the stream that fills the tank
// falls there) but well inside the tank's outline.
constexpr float kCrackHeight = 2.0f;
constexpr float kCrackAngle = 145.0f;
// A pixel is over the tank where drawing the tank changes it, and under the spray where the
// spray, unhidden, changes it by more than the rounding of a few blends.
constexpr int kTankShows = 10;
constexpr int kSprayShows = 6;

class SprayBehindTankLookTest : public LookTest {};

TEST_P(SprayBehindTankLookTest, TheFrontWallHidesASprayBehindTheTankAsItsAlphaAllows) {
  if (!Open(std::make_shared<engine::MemoryStore>())) return;
  scene().Steps(150);  // the water rises over the crack's height
  BoilerSystemController& boiler = *engine::SceneManager::FindObjectOfType<BoilerSystemController>();
  Crack* crack = CrackPoolManager::Instance()->FetchFromPool();
  ASSERT_NE(crack, nullptr);
  crack->SpawnFromPool(*boiler.cracksHolder, {0.0f, kCrackHeight, 0.0f}, {0.0f, kCrackAngle, 0.0f},
                       boiler.boilerSystemData->crackInitHp, 1, false, boiler.cracksHolder.get());
  scene().Steps(60);
  ASSERT_TRUE(crack->IsWaterFlowingActive()) << "the crack is not under the water, so it does not spray";
  const engine::Node* body = boiler.node().Find("Boiler Rotate Parent/Boiler Body");
  ASSERT_NE(body, nullptr);
  engine::MeshRenderer* wall = body->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(wall, nullptr);
  engine::MeshRenderer* water = boiler.boilerFillSmRenderer.get();
  const float transmitted = 1.0f - wall->sharedMaterial()->color().a;

  scene().HideCanvases();
  const auto showTank = [&](bool shown) {
    wall->SetEnabled(shown);
    water->SetEnabled(shown);
  };
  const Frame sprayTank = scene().Draw();
  showTank(false);
  const Frame sprayAlone = scene().Draw();
  crack->waterSplashVFX->SetEnabled(false);
  crack->waterSplashExtraVFX->SetEnabled(false);
  const Frame bareAlone = scene().Draw();
  showTank(true);
  const Frame bareTank = scene().Draw();
  Keep("spray, tank", sprayTank);
  Keep("spray, no tank", sprayAlone);
  Keep("no spray, tank", bareTank);

  long throughTank = 0, unhidden = 0;
  int pixels = 0, worst = 0;
  for (int y = 0; y < sprayTank.height(); ++y) {
    for (int x = 0; x < sprayTank.width(); ++x) {
      if (Distance(bareTank.at(x, y), bareAlone.at(x, y)) < kTankShows) continue;
      const int alone = Distance(sprayAlone.at(x, y), bareAlone.at(x, y));
      if (alone < kSprayShows) continue;
      const int through = Distance(sprayTank.at(x, y), bareTank.at(x, y));
      throughTank += through;
      unhidden += alone;
      worst = std::max(worst, through);
      ++pixels;
    }
  }
  ASSERT_GE(pixels, 100) << "the spray hardly crosses the tank's outline";
  const double share = static_cast<double>(throughTank) / static_cast<double>(unhidden);
  EXPECT_LE(share, transmitted * transmitted + 0.05)
      << "over " << pixels << " pixels of the front wall the spray behind the tank changes them by " << throughTank
      << " (RGB steps summed), " << unhidden << " with no tank in the way; the largest change through the tank "
      << worst;
}

INSTANTIATE_TEST_SUITE_P(Portrait, SprayBehindTankLookTest, kScreens,
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

}  // namespace
}  // namespace look
