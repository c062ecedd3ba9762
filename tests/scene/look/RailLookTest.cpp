// The routes' rails are drawn where the scene puts them: at the projected points of each
// rail's front arc the frame shows the rail's dark steel, and just above and below them the
// rail adds nothing (there the frame is the one drawn without that rail: the rails of a rich
// game lie close enough for a neighbour to show there).
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Trig.h"
#include "engine/render/MeshRenderer.h"
#include "game/weld/Route.h"
#include "game/weld/Welder.h"
#include "scene/BoilerGeometry.h"
#include "tests/scene/look/SceneOnScreen.h"

namespace look {
namespace {

using engine::Vector2;
using engine::Vector3;

// The rail's steel under the scene's light: dark, nearly grey, never warmer than it is blue
// (the brick, the floor and the copper pipes behind are warmer; the tank's steel over the
// water is bluer and brighter).
bool IsRailSteel(Rgb c) { return Chroma(c) <= 40 && c.b + 4 >= c.r && std::max({c.r, c.g, c.b}) <= 190; }

// The welders' machines, hidden so that they cover no rail (their own look is another test's).
void HideWelders() {
  for (Welder* welder : engine::SceneManager::FindObjectsOfType<Welder>()) {
    for (engine::MeshRenderer* part : welder->node().GetComponentsInChildren<engine::MeshRenderer>()) {
      part->SetEnabled(false);
    }
  }
}

// The rail's tube radius in world units, read off its mesh (a torus lying flat).
float TubeRadius(const engine::MeshRenderer& rail) {
  float tube = 0.0f;
  for (const Vector3& v : rail.mesh()->vertices()) tube = std::max(tube, std::fabs(v.y));
  return tube * rail.node().lossyScale().y;
}

struct RailSample {
  Vector2 at;
  float halfHeight;  // of the tube on screen, in pixels
  float backY;       // where the ring's far side crosses the same screen column, about
};

// The projected points of the third of the ring nearest the camera that are on the screen.
std::vector<RailSample> FrontArc(const engine::MeshRenderer& rail, const Frame& frame) {
  const engine::Node& node = rail.node();
  const float axisDepth = SceneOnScreen::Depth(node.position());
  const float tube = TubeRadius(rail);
  std::vector<RailSample> samples;
  for (int degrees = 0; degrees < 360; degrees += 2) {
    const float a = static_cast<float>(degrees) * engine::math::kDeg2Rad;
    const Vector3 local(scene::geometry::kRouteRadius * engine::math::Cos(a), 0.0f,
                        scene::geometry::kRouteRadius * engine::math::Sin(a));
    const Vector3 world = node.TransformPoint(local);
    if (SceneOnScreen::Depth(world) > axisDepth - 0.5f * scene::geometry::kRouteRadius) continue;
    const Vector2 at = SceneOnScreen::ScreenPoint(world);
    const float halfHeight = std::fabs(SceneOnScreen::ScreenPoint(world + Vector3(0.0f, tube, 0.0f)).y - at.y);
    if (!frame.Contains(at, halfHeight + 8.0f)) continue;
    const Vector3 back = node.TransformPoint(Vector3(local.x, 0.0f, -local.z));
    samples.push_back({at, halfHeight, SceneOnScreen::ScreenPoint(back).y});
  }
  return samples;
}

// What the frames show along one rail's arc, with the first few points that fail.
struct ArcReport {
  std::size_t points = 0, steel = 0, drawn = 0, beside = 0, clearBeside = 0;
  std::string misses;
  void Miss(const std::string& what) {
    if (std::count(misses.begin(), misses.end(), '\n') < 4) misses += what + "\n";
  }
};

std::string Describe(Vector2 at, Rgb c) {
  return std::to_string(static_cast<int>(at.x)) + ", " + std::to_string(static_cast<int>(at.y)) + " (" +
         std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + ")";
}

// On the tube: the rail's steel, which the frame without the rail lacks. Just above and
// below it: the frame without the rail, except where the ring's far side passes (a ring
// near the camera's height is seen almost edge on).
ArcReport Look(const std::vector<RailSample>& arc, const Frame& shown, const Frame& hidden) {
  ArcReport report;
  for (const RailSample& s : arc) {
    ++report.points;
    const Rgb on = shown.at(s.at), off = hidden.at(s.at);
    if (IsRailSteel(on)) {
      ++report.steel;
    } else {
      report.Miss("not the rail's steel at " + Describe(s.at, on));
    }
    if (Distance(on, off) >= 24) ++report.drawn;
    for (const float side : {-1.0f, 1.0f}) {
      const Vector2 beside = s.at + Vector2(0.0f, side * (s.halfHeight + 4.0f));
      if (std::fabs(beside.y - s.backY) <= 2.0f * s.halfHeight + 2.0f) continue;
      ++report.beside;
      if (Distance(shown.at(beside), hidden.at(beside)) <= 8) {
        ++report.clearBeside;
      } else {
        report.Miss("the rail shows beside its tube at " + Describe(beside, shown.at(beside)));
      }
    }
  }
  return report;
}

struct Game {
  const char* name;
  std::shared_ptr<engine::MemoryStore> (*store)();
  int rails;  // the rails the camera shows
};

class RailLookTest : public LookTest {};

TEST_P(RailLookTest, EachRailShowsOnItsProjectedFrontArcAndNotBesideIt) {
  const Game games[] = {
      {"a fresh game", [] { return std::make_shared<engine::MemoryStore>(); }, 1},
      {"a rich game", RichGame, 11},
  };
  for (const Game& game : games) {
    SCOPED_TRACE(game.name);
    if (!Open(game.store())) return;
    scene().Steps(120);
    scene().HideCanvases();
    HideWelders();
    std::vector<engine::MeshRenderer*> rails;
    for (Route* route : engine::SceneManager::FindObjectsOfType<Route>()) {
      engine::Node* rail = route->node().Find("Rail");
      ASSERT_NE(rail, nullptr) << "a route without its rail";
      rails.push_back(rail->GetComponent<engine::MeshRenderer>());
      ASSERT_NE(rails.back(), nullptr);
    }
    const Frame shown = scene().Draw();
    Keep(std::string(game.name) + " with rails", shown);

    int checked = 0;
    for (engine::MeshRenderer* rail : rails) {
      const std::vector<RailSample> arc = FrontArc(*rail, shown);
      if (arc.size() < 8) continue;  // off the screen
      ++checked;
      const std::string height = std::to_string(rail->node().position().y);
      SCOPED_TRACE("the rail at height " + height);
      rail->SetEnabled(false);
      const Frame hidden = scene().Draw();
      rail->SetEnabled(true);
      const ArcReport report = Look(arc, shown, hidden);
      if (!report.misses.empty()) Keep(std::string(game.name) + " without the rail at " + height, hidden);
      EXPECT_EQ(report.steel, report.points) << report.misses;
      EXPECT_EQ(report.clearBeside, report.beside) << report.misses;
      EXPECT_GE(report.beside, report.points) << "too few points beside the rail to judge";
      // Where the floor or the wall behind is as dark a grey as the steel the rail cannot be
      // told from it, so most points, not all, must change when the rail is drawn.
      EXPECT_GE(report.drawn * 4, report.points * 3)
          << report.drawn << " of " << report.points << " points change with the rail";
    }
    EXPECT_EQ(checked, game.rails) << "rails whose front arc is on the screen";
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Portrait, RailLookTest, kScreens,
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

}  // namespace
}  // namespace look
