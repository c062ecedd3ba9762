#pragma once
#include <limits>

#include "engine/math/Math.h"

namespace engine::ui {

// An axis-aligned rectangle: its lowest corner and its size.
struct Rect {
  Vector2 min{0.0f};
  Vector2 size{0.0f};

  Vector2 max() const { return min + size; }
  Vector2 center() const { return min + size * 0.5f; }
  // Half-open: the low edges are inside, the high edges are not.
  bool Contains(const Vector2& p) const {
    const Vector2 hi = max();
    return p.x >= min.x && p.x < hi.x && p.y >= min.y && p.y < hi.y;
  }
  bool operator==(const Rect& other) const { return min == other.min && size == other.size; }

  // The smallest rectangle holding every point.
  template <class Points>
  static Rect Bounds(const Points& points) {
    Vector2 lo(std::numeric_limits<float>::max());
    Vector2 hi(std::numeric_limits<float>::lowest());
    for (const auto& p : points) {
      lo = glm::min(lo, Vector2(p.x, p.y));
      hi = glm::max(hi, Vector2(p.x, p.y));
    }
    return Rect{lo, hi - lo};
  }
};

}  // namespace engine::ui
