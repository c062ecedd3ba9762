// Each welder wears its merge level's colour: at the projected centre of every welder in
// front of the tank the frame's hue is that of the level's material, lit, and nearer to it
// than to any other level's.
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"

#include "engine/render/Material.h"
#include "game/weld/Welder.h"
#include "scene/BoilerGeometry.h"
#include "scene/SceneArt.h"
#include "tests/scene/look/SceneOnScreen.h"

namespace look {
namespace {

using engine::Vector2;
using engine::Vector3;

// The hues a material takes under the scene's light: its colour times the light (from a
// shadow's ambient to a face in full light), plus its glow, each channel clipped at white.
struct HueRange {
  float low = 360.0f, high = 0.0f;
  float Gap(float hue) const { return hue >= low && hue <= high ? 0.0f : std::min(HueGap(hue, low), HueGap(hue, high)); }
};

HueRange LitHues(const engine::Material& m) {
  HueRange range;
  for (float light = 0.3f; light <= 1.41f; light += 0.05f) {
    const Vector3 lit = Vector3(m.color()) * light + Vector3(m.emission());
    const float hue = Hue(ToRgb(lit));
    range.low = std::min(range.low, hue);
    range.high = std::max(range.high, hue);
  }
  return range;
}

// The level whose hues lie nearest.
int NearestLevel(float hue, const std::vector<HueRange>& levels) {
  int nearest = 0;
  float best = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (levels[i].Gap(hue) < best) best = levels[i].Gap(hue), nearest = static_cast<int>(i) + 1;
  }
  return nearest;
}

struct Seen {
  const Welder* welder;
  Vector3 centre;  // of the case, in the world
  Vector2 at;
  float radius;  // of the case on screen
  float depth;
};

// The welders on the near side of the tank whose case no other welder of another level hides.
std::vector<Seen> WeldersInFront() {
  std::vector<Seen> all;
  for (Welder* welder : engine::SceneManager::FindObjectsOfType<Welder>()) {
    const engine::Node* machine = welder->node().Find("Model/Machine");
    if (!machine || !machine->GetComponent<engine::MeshRenderer>()) continue;
    // The case box is centred a little off the machine's middle, away from the torch.
    const Vector3 centre = machine->TransformPoint(Vector3(0.05f, 0.0f, 0.0f));
    all.push_back({welder, centre, SceneOnScreen::ScreenPoint(centre),
                   SceneOnScreen::PixelsAcross(centre, 0.5f * machine->lossyScale().x), SceneOnScreen::Depth(centre)});
  }
  std::vector<Seen> front;
  for (const Seen& s : all) {
    // The front third of the ring, where a case faces the camera (at the sides the torch crosses it).
    const Vector3 axis(0.0f, s.centre.y, 0.0f);
    if (SceneOnScreen::Depth(s.centre) > SceneOnScreen::Depth(axis) - 0.5f * scene::geometry::kRouteRadius) continue;
    bool hidden = false;
    for (const Seen& other : all) {
      if (other.welder == s.welder || other.welder->GetMergeLevel() == s.welder->GetMergeLevel()) continue;
      hidden = hidden || (glm::length(other.at - s.at) < other.radius + s.radius && other.depth < s.depth + 0.5f);
    }
    if (!hidden) front.push_back(s);
  }
  return front;
}

class WelderLookTest : public LookTest {};

TEST_P(WelderLookTest, EachWelderInFrontShowsItsLevelsHue) {
  if (!Open(RichGame())) return;
  scene().HideCanvases();
  const auto art = scene::MakeSceneArt();
  std::vector<HueRange> levels;
  for (const auto& material : art->welderMaterials) levels.push_back(LitHues(*material));
  std::map<int, int> checked;  // welders by level
  // A few moments a second apart: the routes lie close, so at any one moment a level may
  // have no welder in front that another level's does not partly hide.
  for (int moment = 1; moment <= 4; ++moment) {
    scene().Steps(60);
    const Frame frame = scene().Draw();
    Keep("rich game, moment " + std::to_string(moment), frame);
    for (const Seen& s : WeldersInFront()) {
      const int level = s.welder->GetMergeLevel();
      ASSERT_GE(level, 1);
      ASSERT_LE(level, static_cast<int>(levels.size()));
      const Rgb c = frame.Around(s.at);
      const float hue = Hue(c);
      EXPECT_GE(Chroma(c), 60) << "level " << level << " at " << s.at.x << ", " << s.at.y << ": " << c.r << " " << c.g
                               << " " << c.b << " is not a welder's colour";
      EXPECT_LE(levels[static_cast<std::size_t>(level - 1)].Gap(hue), 12.0f)
          << "level " << level << " at " << s.at.x << ", " << s.at.y << ": hue " << hue;
      EXPECT_EQ(NearestLevel(hue, levels), level) << "at " << s.at.x << ", " << s.at.y << ": hue " << hue;
      ++checked[level];
    }
  }
  for (int level = 1; level <= static_cast<int>(levels.size()); ++level) {
    EXPECT_GE(checked[level], 2) << "too few welders of level " << level << " in front to judge";
  }
}

INSTANTIATE_TEST_SUITE_P(Portrait, WelderLookTest, kScreens,
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

}  // namespace
}  // namespace look
