/*
 * Converts between Euler angles in degrees and quaternions, and builds rotations from directions.
 * FromEuler and ToEuler share one turn order, y outermost and z innermost, so a change to the
 * order in one must be matched in the other.
 */
#include "engine/math/Math.h"

#include <glm/gtx/quaternion.hpp>

#include "engine/math/Trig.h"

namespace engine::math {

Quaternion FromEuler(const Vector3& degrees) {
  const Quaternion qx = AngleAxis(degrees.x * kDeg2Rad, kRight);
  const Quaternion qy = AngleAxis(degrees.y * kDeg2Rad, kUp);
  const Quaternion qz = AngleAxis(degrees.z * kDeg2Rad, kForward);
  return qy * qx * qz;
}

float Repeat360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // Adding 360 to a tiny negative rounds to exactly 360: -1e-9 becomes 360, which this brings back
  // to 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

Vector3 ToEuler(const Quaternion& qIn) {
  const Quaternion q = glm::normalize(qIn);
  // Rotation matrix elements of R = Ry * Rx * Rz.
  const Matrix4 m = glm::mat4_cast(q);
  // m[col][row]; with R = Ry Rx Rz: R[1][2] (row 1, col 2) = -sin(x).
  const float r12 = m[2][1];
  float x, y, z;
  // Rounding can push the element just past 1, where the arcsine is NaN.
  const float sx = glm::clamp(-r12, -1.0f, 1.0f);
  x = Asin(sx);
  if (std::fabs(sx) < 0.9999999f) {
    y = Atan2(m[2][0], m[2][2]);
    z = Atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the whole turn into y.
    y = Atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Repeat360(x * kRad2Deg), Repeat360(y * kRad2Deg), Repeat360(z * kRad2Deg)};
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  const float lf = glm::length(from), lt = glm::length(to);
  if (lf <= 0.0f || lt <= 0.0f) return Quaternion(1, 0, 0, 0);
  return glm::rotation(from / lf, to / lt);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const float len = glm::length(forward);
  if (len <= 0.0f) return Quaternion(1, 0, 0, 0);
  const Vector3 f = forward / len;
  Vector3 r = glm::cross(up, f);
  // When up is parallel to forward the cross product vanishes, so another axis stands in: world
  // up, or right if forward is itself nearly vertical.
  if (glm::length(r) < 1e-6f) r = glm::cross(std::fabs(f.y) < 0.99f ? kUp : kRight, f);
  r = glm::normalize(r);
  const Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

}  // namespace engine::math
