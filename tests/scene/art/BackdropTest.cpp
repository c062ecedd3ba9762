// The boiler room round the tank: it frames the tank and never draws over it, keeps clear
// of where the welders ride, and is looks only (its own layer, no colliders, in no mask).
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "scene/Backdrop.h"
#include "scene/BoilerGeometry.h"
#include "scene/BoilerScene.h"
#include "scene/CameraFraming.h"
#include "scene/Layers.h"
#include "scene/SceneArt.h"
#include "tests/support/GameFixture.h"

using engine::Vector3;
namespace geometry = scene::geometry;

namespace {

// Distance from the tank's upright axis with height ignored: the point (3, 7, 4) gives 5.
float Radial(const Vector3& p) { return std::hypot(p.x, p.z); }

// Whether the segment from `from` to `to` crosses the triangle (a, b, c) strictly between
// its ends (Möller and Trumbore).
bool Crosses(const Vector3& from, const Vector3& to, const Vector3& a, const Vector3& b, const Vector3& c) {
  // Left unnormalised, so t below is a fraction of the segment: 0 at `from`, 1 at `to`.
  const Vector3 dir = to - from;
  const Vector3 e1 = b - a, e2 = c - a;
  const Vector3 p = glm::cross(dir, e2);
  const float det = glm::dot(e1, p);
  // A segment parallel to the triangle's plane, or a triangle without area, gives a determinant
  // near zero. It counts as no crossing, which also keeps the divisions below finite. The sign is
  // ignored, so a triangle blocks from either side.
  if (std::fabs(det) < 1e-9f) return false;
  const Vector3 s = from - a;
  const float u = glm::dot(s, p) / det;
  if (u < 0.0f || u > 1.0f) return false;
  const Vector3 q = glm::cross(s, e1);
  const float v = glm::dot(dir, q) / det;
  if (v < 0.0f || u + v > 1.0f) return false;
  const float t = glm::dot(e2, q) / det;
  // The margin at both ends lets a triangle touch the eye or the target without counting as
  // standing between them.
  return t > 1e-4f && t < 1.0f - 1e-4f;
}

// World heights of the routes' welders, eleven routes as the scene's tuning stacks them.
std::vector<float> RouteHeights() {
  std::string error;
  // A failed load is recorded with EXPECT, since ASSERT cannot be used in a function that returns
  // a value. The list then holds the first route alone.
  const auto tuning = scene::LoadSceneTuning(error);
  EXPECT_TRUE(tuning) << error;
  std::vector<float> heights{geometry::kRoutesHeight};
  for (int i = 1; tuning && i < 11; ++i) {
    // The first extra route adds the base offset alone, and each later one adds a further step: i
    // = 3 gives the base offset plus two steps.
    heights.push_back(geometry::kRoutesHeight + tuning->weld.baseRouteOffset +
                      tuning->weld.extraRoutesOffset * static_cast<float>(i - 1));
  }
  return heights;
}

}  // namespace

TEST(BackdropTest, TheRoomKeepsOutOfTheTankAndOfTheWeldersWay) {
  const auto art = scene::MakeSceneArt();
  // With an empty room the loops below would pass without checking anything.
  ASSERT_FALSE(art->room.empty());
  const std::vector<float> routes = RouteHeights();
  const float welderRing = geometry::kRouteRadius + geometry::kWelderReachOut + 0.05f;
  for (const auto& prop : art->room) {
    SCOPED_TRACE(prop.name);
    ASSERT_TRUE(prop.mesh && prop.material);
    for (const Vector3& v : prop.mesh->vertices()) {
      // The 0.05 of slack lets a prop touch or slightly enter the wall, and the strict height
      // limits let a floor at y = 0 run under the tank.
      const bool inTank = Radial(v) < geometry::kBoilerRadius - 0.05f && v.y > 0.0f && v.y < geometry::kBoilerHeight;
      ASSERT_FALSE(inTank) << "vertex " << v.x << ", " << v.y << ", " << v.z;
      // The welders ride the ring between the wall and their machines' outer reach.
      if (Radial(v) < geometry::kBoilerRadius - 0.05f || Radial(v) >= welderRing) continue;
      for (const float y : routes) {
        ASSERT_FALSE(v.y > y - 0.5f && v.y < y + geometry::kWelderReachUp)
            << "in the way of the welders at " << y << ": " << v.x << ", " << v.y << ", " << v.z;
      }
    }
  }
}

TEST(BackdropTest, NothingOfTheRoomStandsBetweenTheCameraAndTheTankOrItsWelders) {
  const auto art = scene::MakeSceneArt();
  const std::vector<float> routes = RouteHeights();
  const float out = geometry::kRouteRadius + geometry::kWelderReachOut;
  for (std::size_t count = 1; count <= routes.size(); ++count) {
    SCOPED_TRACE(std::to_string(count) + " routes");
    // The camera's place depends on the last route in play, so sight lines are tested afresh for
    // each count of routes.
    const Vector3 eye = scene::FramedCameraPosition(routes[count - 1] + geometry::kWelderReachUp, 60.0f);
    // The half of the wall that faces the camera, and the front and sides of every route.
    std::vector<Vector3> targets;
    for (float degrees = -80.0f; degrees <= 80.0f; degrees += 20.0f) {
      // Taking off 90 degrees turns 0 towards -z, the camera's side: there the cosine is 0 and the
      // sine -1, giving the point (0, y, -radius).
      const float a = (degrees - 90.0f) * engine::math::kDeg2Rad;
      for (float y = 0.25f; y < geometry::kBoilerHeight; y += 1.5f) {
        targets.push_back({geometry::kBoilerRadius * std::cos(a), y, geometry::kBoilerRadius * std::sin(a)});
      }
    }
    for (std::size_t r = 0; r < count; ++r) {
      for (const Vector3 at : {Vector3(0, routes[r], -out), Vector3(-out, routes[r], 0), Vector3(out, routes[r], 0)}) {
        targets.push_back(at);
      }
    }
    for (const auto& prop : art->room) {
      const auto& v = prop.mesh->vertices();
      const auto& t = prop.mesh->triangles();
      for (const Vector3& target : targets) {
        // Each three indices make one triangle, and the first one found in the way ends the test.
        for (std::size_t i = 0; i < t.size(); i += 3) {
          ASSERT_FALSE(Crosses(eye, target, v[t[i]], v[t[i + 1]], v[t[i + 2]]))
              << prop.name << " hides " << target.x << ", " << target.y << ", " << target.z;
        }
      }
    }
  }
}

class BackdropSceneTest : public GameTest {};

TEST_F(BackdropSceneTest, TheRoomIsOnItsOwnLayerWithNoColliderAndNoMaskHoldsIt) {
  const auto art = scene::MakeSceneArt();
  engine::Node* room = nullptr;
  Load("room", [&](engine::Scene& s) {
    scene::BuildBackdrop(s, *art);
    // Index 0 is the room because the backdrop is the first thing built in this scene.
    room = &s.root(0);
  });
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->childCount(), art->room.size());
  EXPECT_TRUE(room->GetComponentsInChildren<engine::Collider>(true).empty());
  EXPECT_EQ(room->layer(), scene::layers::kBackdrop);
  // The layer is checked node by node, as the parent's alone would not show where the props are.
  for (std::size_t i = 0; i < room->childCount(); ++i) EXPECT_EQ(room->child(i).layer(), scene::layers::kBackdrop);

  std::string error;
  const auto tuning = scene::LoadSceneTuning(error);
  ASSERT_TRUE(tuning) << error;
  // The masks hold one bit per layer, so the layer's number is turned into its bit before the
  // comparisons.
  const std::uint32_t backdrop = engine::LayerMask::Of(scene::layers::kBackdrop);
  EXPECT_EQ(tuning->boiler.boilerTriggerMask & backdrop, 0u);
  EXPECT_EQ(tuning->input.tapOnCracksMask & backdrop, 0u);
  EXPECT_EQ(tuning->weld.weldingMask & backdrop, 0u);
}
