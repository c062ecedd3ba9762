#pragma once
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Math.h"
#include "engine/path/BezierPath.h"
#include "tests/support/ExpectNear.h"

namespace pathtest {

using engine::Vector3;

// `count` anchors on a level circle of `radius` about `center`, counter-clockwise seen from above.
inline std::vector<Vector3> CirclePoints(int count, float radius, const Vector3& center = Vector3(0.0f)) {
  return engine::CircleAnchors(count, radius, center);
}

// The curve's own arc length, summed over very fine chords in double precision.
inline double IntegratedLength(const engine::BezierPath& path) {
  double total = 0.0;
  const int steps = 20000;
  for (std::size_t s = 0; s < path.numSegments(); ++s) {
    Vector3 previous = path.EvaluateSegment(s, 0.0f);
    for (int k = 1; k <= steps; ++k) {
      const Vector3 p = path.EvaluateSegment(s, static_cast<float>(k) / steps);
      total += glm::distance(p, previous);
      previous = p;
    }
  }
  return total;
}

}  // namespace pathtest
