// A crack reads at a glance: cracks on the front of the tank, one on the steel above the
// water and one under the water line, leaking. Each is measured in the frame against the
// same frame drawn without the cracks' looks: where it is drawn, both cracks show a bright
// rim (well above what lies behind) round a dark core (well below it), over enough pixels to
// see on a phone; a crack of a higher level covers more; the leak's jet shows round the
// crack under the water; a crack whose hit points have fallen has closed and cooled; and a
// tap on a crack bursts brightly round the finger.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/core/SceneManager.h"
#include "game/boiler/Crack.h"
#include "game/input/InputSystemController.h"
#include "tests/scene/look/FrontCrack.h"
#include "tests/scene/look/SceneOnScreen.h"

namespace look {
namespace {

// Under the water of the first seconds, and on the steel high above it.
constexpr float kUnderWaterHeight = 2.0f;
constexpr float kHighSteelHeight = 8.5f;
// A pixel belongs to a crack where drawing its looks changes it by this much (RGB steps
// summed); it is rim where the crack raises its luminance by kLighter, core where it lowers
// it by kDarker.
constexpr int kDrawn = 24;
constexpr float kLighter = 50.0f;
constexpr float kDarker = 60.0f;
// The least of each a level-1 crack shows (the tank is framed to the screen's height, about
// 50 pixels a unit on both portrait screens; a dark line on the water, as cracks were drawn
// before they had a rim, shows no rim at all and about 260 pixels in all).
constexpr int kRimPixels = 350;
constexpr int kCorePixels = 40;
constexpr int kJetPixels = 500;
// A tap's burst a few frames on: pixels it brightens by kLighter round the finger (two
// sparks of about 10 pixels, as a tap showed before, brighten well under a hundred).
constexpr int kBurstPixels = 600;

// What a crack shows in the frame: its pixels, those of its rim and core, and how much it
// raises the luminance over its rim, summed.
struct Seen {
  int drawn = 0;
  int rim = 0;
  int core = 0;
  float glow = 0.0f;
};

// Pixels within a unit and a half of the crack's middle on the screen (cracks placed further
// apart than that).
template <class Count>
void AroundCrack(const Crack& crack, const Frame& frame, Count count) {
  const engine::Vector3 middle = crack.GetWeldHolder()->position();
  const engine::Vector2 at = SceneOnScreen::ScreenPoint(middle);
  const int reach = static_cast<int>(SceneOnScreen::PixelsAcross(middle, 1.5f));
  for (int y = static_cast<int>(at.y) - reach; y <= static_cast<int>(at.y) + reach; ++y) {
    for (int x = static_cast<int>(at.x) - reach; x <= static_cast<int>(at.x) + reach; ++x) {
      if (x >= 0 && y >= 0 && x < frame.width() && y < frame.height()) count(x, y);
    }
  }
}

Seen Measure(const Crack& crack, const Frame& shown, const Frame& bare) {
  Seen seen;
  AroundCrack(crack, shown, [&](int x, int y) {
    const Rgb c = shown.at(x, y), under = bare.at(x, y);
    if (Distance(c, under) < kDrawn) return;
    ++seen.drawn;
    const float rise = Luminance(c) - Luminance(under);
    if (rise >= kLighter) {
      ++seen.rim;
      seen.glow += rise;
    }
    if (-rise >= kDarker) ++seen.core;
  });
  return seen;
}

class CrackLookTest : public LookTest {
 protected:
  // The frame with every crack's looks and the same frame without them.
  std::pair<Frame, Frame> ShownAndBare(const std::vector<Crack*>& cracks, const std::string& label) {
    const Frame shown = scene().Draw();
    std::vector<engine::MeshRenderer*> looks;
    for (Crack* crack : cracks) {
      for (auto* look : crack->node().GetComponentsInChildren<engine::MeshRenderer>()) looks.push_back(look);
    }
    for (auto* look : looks) look->SetEnabled(false);
    const Frame bare = scene().Draw();
    for (auto* look : looks) look->SetEnabled(true);
    Keep(label, shown);
    Keep(label + " without the cracks", bare);
    return {shown, bare};
  }
};

TEST_P(CrackLookTest, ACrackShowsABrightRimRoundADarkCoreOnWaterAndSteelGrowingWithItsLevel) {
  if (!Open(std::make_shared<engine::MemoryStore>())) return;
  scene().Steps(150);  // the water rises over the lowest crack's height
  Crack* onWater = PlaceFrontCrack(false, kUnderWaterHeight);
  Crack* onSteel = PlaceFrontCrack(false);
  Crack* strong = PlaceFrontCrack(false, kHighSteelHeight, 4);
  ASSERT_TRUE(onWater && onSteel && strong);
  scene().Steps(30);
  ASSERT_TRUE(onWater->IsWaterFlowingActive()) << "the lowest crack is not under the water";
  ASSERT_FALSE(onSteel->IsWaterFlowingActive()) << "the water reaches the crack on the steel";
  scene().HideCanvases();
  const auto [shown, bare] = ShownAndBare({onWater, onSteel, strong}, "cracks");

  const struct {
    const char* name;
    const Crack* crack;
  } backgrounds[] = {{"on the water", onWater}, {"on the steel", onSteel}};
  for (const auto& background : backgrounds) {
    SCOPED_TRACE(background.name);
    const Seen seen = Measure(*background.crack, shown, bare);
    EXPECT_GE(seen.rim, kRimPixels) << "bright rim pixels, of " << seen.drawn << " drawn";
    EXPECT_GE(seen.core, kCorePixels) << "dark core pixels, of " << seen.drawn << " drawn";
  }
  const Seen levelOne = Measure(*onSteel, shown, bare);
  const Seen levelFour = Measure(*strong, shown, bare);
  EXPECT_GE(levelFour.drawn, levelOne.drawn * 3 / 2) << "a level-4 crack against a level-1 one";

  // The jet: the leak's drops change the frame round the crack under the water.
  onWater->waterSplashVFX->SetEnabled(false);
  onWater->waterSplashExtraVFX->SetEnabled(false);
  const Frame dry = scene().Draw();
  onWater->waterSplashVFX->SetEnabled(true);
  onWater->waterSplashExtraVFX->SetEnabled(true);
  Keep("without the jet", dry);
  int jet = 0;
  AroundCrack(*onWater, shown, [&](int x, int y) {
    if (Distance(shown.at(x, y), dry.at(x, y)) >= 40) ++jet;
  });
  EXPECT_GE(jet, kJetPixels) << "pixels the jet changes round the leaking crack";
}

TEST_P(CrackLookTest, ACrackWhoseHitPointsFallClosesAndCools) {
  if (!Open(std::make_shared<engine::MemoryStore>())) return;
  scene().Steps(30);
  Crack* crack = PlaceFrontCrack(false);
  ASSERT_NE(crack, nullptr);
  scene().Steps(3);
  scene().HideCanvases();
  const auto [whole, wholeBare] = ShownAndBare({crack}, "whole");
  const Seen before = Measure(*crack, whole, wholeBare);
  crack->TakeDamage(crack->GetWeldHolder()->position(), 0.8f * crack->GetSpawnHp());
  ASSERT_FALSE(crack->IsDied());
  scene().StepSeconds(0.5);  // the look follows the hit points within a few tenths
  const auto [worn, wornBare] = ShownAndBare({crack}, "a fifth of its hit points left");
  const Seen after = Measure(*crack, worn, wornBare);
  EXPECT_LE(after.drawn, before.drawn * 3 / 4) << "pixels drawn, whole " << before.drawn;
  EXPECT_LE(after.glow, before.glow / 2.0f) << "the rim's brightness over the steel, summed";
}

TEST_P(CrackLookTest, ATapOnACrackBurstsBrightlyRoundTheFinger) {
  if (!Open(std::make_shared<engine::MemoryStore>())) return;
  scene().Steps(30);
  Crack* crack = PlaceFrontCrack(false);
  ASSERT_NE(crack, nullptr);
  scene().Steps(3);
  scene().HideCanvases();
  const float hp = crack->CurrHp();
  scene().Tap(SceneOnScreen::ScreenPoint(crack->GetWeldHolder()->position()));
  ASSERT_LT(crack->CurrHp(), hp) << "the tap did not reach the crack";
  scene().Steps(4);  // a tenth of a second after the press
  const Frame burst = scene().Draw();
  auto* input = engine::SceneManager::FindObjectOfType<InputSystemController>();
  ASSERT_TRUE(input && input->tapHitVFX);
  for (auto* effect : input->tapHitVFX->node().GetComponentsInChildren<engine::ParticleEffect>()) {
    effect->SetEnabled(false);
  }
  const Frame bare = scene().Draw();
  Keep("burst", burst);
  Keep("without the burst", bare);
  int brightened = 0;
  AroundCrack(*crack, burst, [&](int x, int y) {
    if (Luminance(burst.at(x, y)) - Luminance(bare.at(x, y)) >= kLighter) ++brightened;
  });
  EXPECT_GE(brightened, kBurstPixels);
}

INSTANTIATE_TEST_SUITE_P(Portrait, CrackLookTest, kScreens,
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

}  // namespace
}  // namespace look
