/*
 * Ages a node's trail each late update and extends it while emitting; old points expire even when
 * emission is off.
 */
#include "engine/render/Trail.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace engine {

void Trail::OnLateUpdate() {
  const double now = Time::time();
  while (!points_.empty() && now - points_.front().born >= time_) points_.pop_front();
  if (!emitting_) return;
  const Vector3 position = node().position();
  // An empty trail takes a point at once, without reading back().
  if (points_.empty() || glm::distance(points_.back().position, position) >= minVertexDistance_) {
    points_.emplace_back(Point{position, now});
  }
}

}  // namespace engine
