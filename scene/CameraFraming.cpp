#include "scene/CameraFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Trig.h"
#include "game/weld/Route.h"
#include "game/weld/WeldSystemController.h"
#include "scene/BoilerGeometry.h"

namespace scene {
namespace {

// One row of the system that puts a point (y, z) of the plane x = 0 at a height `fromTop`
// of the screen, for a camera at (0, h, c) pitched down by `pitch`: the point's camera-space
// up component equals its depth times the screen's slope there, which is linear in h and c.
struct Row {
  float h, c, right;
};

Row PointAt(float y, float z, float fromTop, float pitch, float tanHalf) {
  const float k = (1.0f - 2.0f * fromTop) * tanHalf;
  const float s = engine::math::Sin(pitch), co = engine::math::Cos(pitch);
  const float a = co + k * s, b = s - k * co;
  return {a, b, a * y + b * z};
}

}  // namespace

engine::Vector3 FramedCameraPosition(float highestWelder, float fieldOfViewDegrees) {
  if (highestWelder <= geometry::kFramedWithoutMove) return geometry::kCameraPosition;
  const float pitch = geometry::kCameraEuler.x * engine::math::kDeg2Rad;
  const float tanHalf = engine::math::Tan(0.5f * fieldOfViewDegrees * engine::math::kDeg2Rad);
  const float front = -(geometry::kRouteRadius + geometry::kWelderReachOut);
  const Row low = PointAt(geometry::kLowestWelder, front, geometry::kFramedBottom, pitch, tanHalf);
  const Row high = PointAt(highestWelder, front, geometry::kFramedTop, pitch, tanHalf);
  const float det = low.h * high.c - high.h * low.c;
  const float h = (low.right * high.c - high.right * low.c) / det;
  const float c = (low.h * high.right - high.h * low.right) / det;
  if (c < geometry::kCameraPosition.z) return {0.0f, h, c};
  // Welders only a little above the tank need no step back, only a rise: the camera never
  // comes nearer than the scene's pose, and rises at that distance until the highest ones
  // are framed (the lowest are then above their mark, the span being shorter up close).
  const float distance = geometry::kCameraPosition.z;
  const float risen = (high.right - high.c * distance) / high.h;
  return {0.0f, std::max(geometry::kCameraPosition.y, risen), distance};
}

float HighestWelder(const WeldSystemController& weldSystem) {
  float top = geometry::kRoutesHeight;
  for (const auto& route : weldSystem.GetActiveRoutes()) {
    if (route) top = std::max(top, route->node().position().y);
  }
  return top + geometry::kWelderReachUp;
}

void CameraFraming::OnStart() {
  if (!weldSystem) weldSystem = engine::SceneManager::FindObjectOfType<WeldSystemController>();
}

void CameraFraming::OnLateUpdate() {
  if (!weldSystem) return;
  const engine::Vector3 target = FramedCameraPosition(HighestWelder(*weldSystem), fieldOfView);
  engine::Node& camera = node();
  if (!framed_) {
    camera.SetPosition(target);
    framed_ = true;
    return;
  }
  const engine::Vector3 at = camera.position();
  if (at == target) return;
  const float step = 1.0f - std::exp(-kEaseRate * engine::Time::unscaledDeltaTime());
  const engine::Vector3 next = at + (target - at) * step;
  camera.SetPosition(glm::length(target - next) < 1e-3f ? target : next);
}

}  // namespace scene
