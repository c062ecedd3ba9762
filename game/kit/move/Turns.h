#pragma once
#include <algorithm>
#include <cmath>

#include "engine/math/Math.h"
#include "engine/math/Trig.h"

// Turn arithmetic shared by the movers, worked out so that every build gives the same floats
// (double precision inside, rounded once, as engine/math/Trig.h does).
namespace kit::turns {

// The turn about the world's vertical axis by `degrees`.
inline engine::Quaternion Yaw(float degrees) {
  return engine::math::AngleAxis(degrees * engine::math::kDeg2Rad, engine::math::kUp);
}

// The heading a steering value points at, in degrees: 0 straight ahead (+y of the value is
// forward), positive to the right; (0, 0) reads as straight ahead.
inline float SteeringAngle(const engine::Vector2& direction) {
  return engine::math::Atan2(direction.x, direction.y) * engine::math::kRad2Deg;
}

// An angle brought into (-180, 180].
inline float AboveMinus180(float degrees) {
  const float r = engine::math::Repeat360(degrees);
  return r > 180.0f ? r - 360.0f : r;
}

// An angle brought into [-180, 180).
inline float FromMinus180(float degrees) {
  const float r = engine::math::Repeat360(degrees);
  return r >= 180.0f ? r - 360.0f : r;
}

// The spherical blend from `from` toward `to` by the fraction t, clamped to [0, 1], the
// shorter way round.
inline engine::Quaternion Slerp(const engine::Quaternion& from, const engine::Quaternion& to, float t) {
  const double f = std::clamp(static_cast<double>(t), 0.0, 1.0);
  double a[4] = {from.w, from.x, from.y, from.z};
  double b[4] = {to.w, to.x, to.y, to.z};
  double cosine = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
  if (cosine < 0.0) {
    for (double& c : b) c = -c;
    cosine = -cosine;
  }
  double wa = 1.0 - f, wb = f;
  if (cosine < 1.0 - 1e-9) {
    const double angle = std::acos(std::min(cosine, 1.0));
    const double s = std::sin(angle);
    wa = std::sin((1.0 - f) * angle) / s;
    wb = std::sin(f * angle) / s;
  }
  double q[4];
  double norm = 0.0;
  for (int i = 0; i < 4; ++i) {
    q[i] = wa * a[i] + wb * b[i];
    norm += q[i] * q[i];
  }
  norm = std::sqrt(norm);
  if (!(norm > 0.0)) return to;
  return engine::Quaternion(static_cast<float>(q[0] / norm), static_cast<float>(q[1] / norm),
                            static_cast<float>(q[2] / norm), static_cast<float>(q[3] / norm));
}

}  // namespace kit::turns
