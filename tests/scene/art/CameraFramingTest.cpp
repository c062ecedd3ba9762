// The camera's framing of the routes in play: for every count of routes a player can buy and
// both phone shapes, the highest route's welders, the lowest's and the band where cracks
// spawn all sit on the screen between the money panel and the upgrade panel.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "scene/BoilerGeometry.h"
#include "scene/BoilerScene.h"
#include "scene/CameraFraming.h"

using engine::Vector3;
namespace geometry = scene::geometry;

namespace {

constexpr float kFieldOfView = 60.0f;
// On a 960-pixel-high screen the money panel ends and the upgrade panel begins here.
constexpr float kPanelTop = 83.0f;
constexpr float kPanelBottom = 780.0f;

// The world height of route i's welders, as the weld system stacks the routes.
float RouteY(const WeldSystemDataSO& weld, int i) {
  const float height = i == 0 ? 0.0f : weld.baseRouteOffset + weld.extraRoutesOffset * static_cast<float>(i - 1);
  return geometry::kRoutesHeight + height;
}

// A headless engine on one screen with a camera at the framing of the welders' top.
class Framed {
 public:
  Framed(int width, int height, float highestWelder) {
    engine::EngineOptions options;
    options.echoLog = false;
    options.screenWidth = width;
    options.screenHeight = height;
    engine_ = std::make_unique<engine::Engine>(std::move(options));
    engine_->scenes().Register("framing", [&](engine::Scene& s) {
      engine::Node& node = s.CreateRoot("camera");
      node.SetLocalPosition(scene::FramedCameraPosition(highestWelder, kFieldOfView));
      node.SetLocalEulerAngles(geometry::kCameraEuler);
      camera_ = &node.AddComponent<engine::Camera>();
      camera_->SetFieldOfView(kFieldOfView);
    });
    engine_->LoadSceneNow("framing");
  }
  Vector3 Screen(const Vector3& world) const { return camera_->WorldToScreenPoint(world); }

 private:
  std::unique_ptr<engine::Engine> engine_;
  engine::Camera* camera_ = nullptr;
};

// The scene's route heights, and a new record's, which stack the routes far above the tank.
std::vector<std::pair<std::string, WeldSystemDataSO>> RouteStackings() {
  std::string error;
  const auto tuning = scene::LoadSceneTuning(error);
  EXPECT_TRUE(tuning) << error;
  std::vector<std::pair<std::string, WeldSystemDataSO>> stackings{{"a new record", WeldSystemDataSO{}}};
  if (tuning) stackings.emplace_back("the scene's", tuning->weld);
  return stackings;
}

}  // namespace

TEST(CameraFramingTest, EveryRouteAndTheCrackBandStayBetweenThePanels) {
  const float out = geometry::kRouteRadius + geometry::kWelderReachOut;
  struct Screen {
    int width, height;
  };
  for (const auto& [stacking, weld] : RouteStackings()) {
    for (const Screen screen : {Screen{540, 960}, Screen{443, 960}}) {
      for (int routes = 1; routes <= 11; ++routes) {
        SCOPED_TRACE(stacking + " heights, " + std::to_string(screen.width) + " wide, " + std::to_string(routes) +
                     " routes");
        const float highest = RouteY(weld, routes - 1);
        const Framed framed(screen.width, screen.height, highest + geometry::kWelderReachUp);
        const auto inBand = [&](const Vector3& world, const char* what) {
          const Vector3 p = framed.Screen(world);
          EXPECT_GT(p.z, 0.0f) << what;
          EXPECT_GE(p.y, kPanelTop) << what;
          EXPECT_LE(p.y, kPanelBottom) << what;
          EXPECT_GE(p.x, 0.0f) << what;
          EXPECT_LE(p.x, static_cast<float>(screen.width)) << what;
        };
        // The highest route's welders at the front and at both sides, their tops and bottoms.
        inBand({0.0f, highest + geometry::kWelderReachUp, -out}, "highest welder in front, top");
        inBand({-out, highest + geometry::kWelderReachUp, 0.0f}, "highest welder at the left");
        inBand({out, highest + geometry::kWelderReachUp, 0.0f}, "highest welder at the right");
        inBand({0.0f, geometry::kLowestWelder, -out}, "lowest welder in front, bottom");
        inBand({-out, geometry::kLowestWelder, 0.0f}, "lowest welder at the left");
        // The cracks' band on the wall, from the floor to a unit below the brim, readable:
        // a crack's look (0.9 units across at level 1) stays over 20 pixels wide at the top.
        const Vector3 bandLow{0.0f, 0.0f, -geometry::kBoilerRadius};
        const Vector3 bandHigh{0.0f, geometry::kBoilerHeight - 1.0f, -geometry::kBoilerRadius};
        inBand(bandLow, "crack band, bottom");
        inBand(bandHigh, "crack band, top");
        const float crackWidth = framed.Screen(bandHigh + Vector3(0.45f, 0, 0)).x - framed.Screen(bandHigh - Vector3(0.45f, 0, 0)).x;
        EXPECT_GT(crackWidth, 20.0f);
      }
    }
  }
}

TEST(CameraFramingTest, TheSceneCameraStaysWhileTheWeldersFitBesideTheTankAndThenBacksAwayAsTheyRise) {
  // Welder tops from below the brim to far above any route, a hair apart: no jump nearer.
  float lastDistance = -geometry::kCameraPosition.z;
  for (int step = 0; step <= 300; ++step) {
    const float top = geometry::kFramedWithoutMove - 1.0f + 0.1f * static_cast<float>(step);
    SCOPED_TRACE("welders up to " + std::to_string(top));
    const Vector3 at = scene::FramedCameraPosition(top, kFieldOfView);
    if (top <= geometry::kFramedWithoutMove) {
      // Exactly the scene's pose, so a game of few routes is framed as it always was.
      EXPECT_EQ(at, geometry::kCameraPosition);
    }
    EXPECT_GE(-at.z, lastDistance) << "higher welders never bring the camera nearer";
    EXPECT_GE(at.y, geometry::kCameraPosition.y - 1e-3f);
    lastDistance = -at.z;
  }
  EXPECT_GT(lastDistance, -geometry::kCameraPosition.z + 5.0f) << "welders far above the tank back the camera away";
}
