// A weld mark glows while it is fresh and goes dull as it cools: marks put on a crack on the
// front of the tank, some long enough ago to have cooled (the weld tuning's delay and
// duration), others a moment ago. At each mark's projected point the frame shows the mark
// (drawing without the marks changes the pixel), and every fresh one is brighter there than
// every cooled one.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "game/boiler/Crack.h"
#include "game/boiler/Weld.h"
#include "game/data/DataManager.h"
#include "game/pools/WeldPoolManager.h"
#include "tests/scene/look/FrontCrack.h"
#include "tests/scene/look/SceneOnScreen.h"

namespace look {
namespace {

// Marks along the crack's line at these offsets from its middle, as a welder leaves them.
std::vector<Weld*> PlaceMarks(Crack& crack, const std::vector<float>& offsets) {
  std::vector<Weld*> marks;
  for (const float x : offsets) {
    Weld* weld = WeldPoolManager::Instance()->FetchFromPool();
    if (!weld) break;
    crack.AddWeldToList(weld);
    weld->SpawnFromPool(*crack.GetWeldHolder(), {x, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, crack,
                        crack.boilerSpawnParent.get());
    marks.push_back(weld);
  }
  return marks;
}

class WeldMarkLookTest : public LookTest {};

TEST_P(WeldMarkLookTest, AFreshMarkIsBrighterThanACooledOne) {
  if (!Open(std::make_shared<engine::MemoryStore>())) return;
  scene().Steps(30);
  const WeldSystemDataSO& weld = *DataManager::Instance()->weldSystemData;
  Crack* crack = PlaceFrontCrack(false);
  ASSERT_NE(crack, nullptr);
  const std::vector<Weld*> cooled = PlaceMarks(*crack, {-0.40f, -0.28f, -0.16f});
  scene().StepSeconds(weld.weldCoolDelay + weld.weldCoolDuration + 0.5);
  const std::vector<Weld*> fresh = PlaceMarks(*crack, {0.16f, 0.28f, 0.40f});
  scene().Steps(3);
  ASSERT_EQ(cooled.size(), 3u);
  ASSERT_EQ(fresh.size(), 3u);
  for (const Weld* w : cooled) ASSERT_GE(w->GetCoolingPercent(), 1.0f) << "the first marks have not cooled yet";
  for (const Weld* w : fresh) ASSERT_EQ(w->GetCoolingPercent(), 0.0f) << "the last marks have begun to cool";

  scene().HideCanvases();
  const Frame shown = scene().Draw();
  std::vector<Weld*> all = cooled;
  all.insert(all.end(), fresh.begin(), fresh.end());
  for (Weld* w : all) w->weldMRenderer->SetEnabled(false);
  const Frame bare = scene().Draw();
  for (Weld* w : all) w->weldMRenderer->SetEnabled(true);
  Keep("marks", shown);
  Keep("without marks", bare);

  // The luminance of each group's marks at their points, each mark seen where it projects.
  const auto brightness = [&](const std::vector<Weld*>& marks, const char* group) {
    std::vector<float> values;
    for (const Weld* w : marks) {
      const engine::Vector2 at = SceneOnScreen::ScreenPoint(w->weldMRenderer->node().position());
      EXPECT_TRUE(shown.Contains(at, 2.0f)) << group << " mark off the screen at " << at.x << ", " << at.y;
      const Rgb c = shown.Around(at), under = bare.Around(at);
      EXPECT_GE(Distance(c, under), 30) << "no " << group << " mark drawn at " << at.x << ", " << at.y;
      values.push_back(Luminance(c));
    }
    return values;
  };
  const std::vector<float> hot = brightness(fresh, "fresh");
  const std::vector<float> cool = brightness(cooled, "cooled");
  const float dimmestHot = *std::min_element(hot.begin(), hot.end());
  const float brightestCool = *std::max_element(cool.begin(), cool.end());
  EXPECT_GT(dimmestHot, brightestCool + 60.0f) << "the dimmest fresh mark against the brightest cooled one";
}

INSTANTIATE_TEST_SUITE_P(Portrait, WeldMarkLookTest, kScreens,
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

}  // namespace
}  // namespace look
