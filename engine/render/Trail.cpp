/*
 * Each late update drops points that have outlived the trail's time, then may add the node's
 * position as the newest one.
 */
#include "engine/render/Trail.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace engine {

void Trail::OnCreate() {
  const float points = std::ceil(std::max(time_, 0.0f) * kPointsPerSecond);
  points_.reserve(static_cast<std::size_t>(points) + 1);
}

void Trail::OnLateUpdate() {
  const double now = Time::time();
  while (!points_.empty() && now - points_.front().born >= time_) points_.pop_front();
  // Checked after the expiry above, so a trail that stops emitting still fades out.
  if (!emitting_) return;
  const Vector3 position = node().position();
  if (points_.empty() || glm::distance(points_.back().position, position) >= minVertexDistance_) {
    points_.emplace_back(Point{position, now});
  }
}

}  // namespace engine
