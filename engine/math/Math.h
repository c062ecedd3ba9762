#pragma once
#include <cmath>
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// The smallest positive float, the engine's epsilon for approximate comparison.
inline constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

// True when a and b are equal up to a relative 1e-6, or both within 8 epsilon of each other.
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), kEpsilon * 8.0f);
}

inline const Vector3 kUp{0.0f, 1.0f, 0.0f};
inline const Vector3 kForward{0.0f, 0.0f, 1.0f};
inline const Vector3 kRight{1.0f, 0.0f, 0.0f};

// Euler angles in degrees, applied about z, then x, then y (so y is the outermost turn).
Quaternion FromEuler(const Vector3& degrees);
// The inverse of FromEuler, each angle in [0, 360).
Vector3 ToEuler(const Quaternion& q);
// Turns rotate `from` onto `to` by the shortest way; both need not be unit length.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
// A rotation whose forward (+z) axis points along `forward`, with `up` as the up hint.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);
// Angle in [0, 360) folded from any value.
float Repeat360(float degrees);

}  // namespace math
}  // namespace engine
