#pragma once
#include <algorithm>
#include <limits>

#include "engine/math/Math.h"

namespace engine::math {

// Critically damped smoothing of a value toward a target: the value follows as a spring
// that never overshoots, settling in about `smoothTime` seconds. `velocity` is the smoothing
// state, kept by the caller between calls (start it at zero). The spring's decay over a step
// is the usual polynomial fit of e^-x, so a step costs no exponential and every build agrees.
//
// maxSpeed caps the speed (infinite: no cap). A smooth time below 0.0001 s is taken as that;
// a step of 0 seconds leaves the value and the velocity as they are. When a step would carry
// the value past the target it stops on the target with zero velocity.
// T is a float or a glm vector.
template <class T>
T SmoothDamp(const T& current, const T& target, T& velocity, float smoothTime, float deltaTime,
             float maxSpeed = std::numeric_limits<float>::infinity()) {
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  T change = current - target;
  const T goal = target;
  // The farthest the value may be held from the target at the speed cap.
  const float maxChange = maxSpeed * smoothTime;
  const float distance = glm::length(T(change));
  if (distance > maxChange && distance > 0.0f) change = change * (maxChange / distance);
  const T pulled = current - change;

  const T temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  T output = pulled + (change + temp) * decay;

  if (glm::dot(T(goal - current), T(output - goal)) > 0.0f) {
    output = goal;
    velocity = T(0.0f);
  }
  return output;
}

}  // namespace engine::math
