#pragma once
#include <cmath>

#include "engine/math/Math.h"

// Float transcendental functions that give the same float on every toolchain: each is
// worked out in double and rounded once. The C libraries' own float versions differ in the
// last bit for some arguments (glibc's and musl's tanf for 30 degrees, for one), which
// would let the browser build's game drift from the native one's.
namespace engine::math {

inline float Sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
inline float Cos(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
inline float Tan(float x) { return static_cast<float>(std::tan(static_cast<double>(x))); }
inline float Asin(float x) { return static_cast<float>(std::asin(static_cast<double>(x))); }
inline float Atan2(float y, float x) {
  return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
inline float Pow(float x, float y) { return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y))); }
inline float Exp2(float x) { return static_cast<float>(std::exp2(static_cast<double>(x))); }
inline float Log2(float x) { return static_cast<float>(std::log2(static_cast<double>(x))); }

// A turn of `radians` about the unit `axis`, as glm::angleAxis makes it.
inline Quaternion AngleAxis(float radians, const Vector3& axis) {
  const float half = radians * 0.5f;
  const float s = Sin(half);
  return Quaternion(Cos(half), axis.x * s, axis.y * s, axis.z * s);
}

}  // namespace engine::math
