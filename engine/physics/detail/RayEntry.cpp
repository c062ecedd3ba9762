/*
 * These functions solve for the distance at which a ray enters a sphere, a tube, a capsule or a
 * box. The sphere and the tube go to the ray's closest approach and step back by half the chord.
 * The capsule takes the smallest entry of its tube and end spheres, while the box intersects three
 * slab intervals. The distances are true lengths only because the direction is a unit vector.
 */
#include "engine/physics/detail/RayEntry.h"

#include <cmath>
#include <limits>

namespace engine {

bool EnterSphere(const Vector3& origin, const Vector3& direction, const Vector3& c, float radius, float& t) {
  const Vector3 m = origin - c;
  const float rr = radius * radius;
  if (glm::dot(m, m) <= rr) {
    t = 0.0f;
    return true;
  }
  const float b = glm::dot(m, direction);
  // The origin is outside here, so a ray heading away from the centre can't come any closer.
  if (b > 0.0f) return false;
  // The perpendicular offset at closest approach, taken directly rather than as a
  // difference of squares, keeps far spheres precise.
  const Vector3 perp = m - b * direction;
  const float disc = rr - glm::dot(perp, perp);
  if (disc < 0.0f) return false;
  // Closest approach lies at -b. From 5 units away, aimed at the centre of a sphere of radius 3, b
  // = -5 and disc = 9, so t = 2.
  t = std::fmax(-b - std::sqrt(disc), 0.0f);
  return true;
}

bool EnterTube(const Vector3& origin, const Vector3& direction, const Vector3& p, const Vector3& axis, float radius,
               float& t) {
  const Vector3 m = origin - p;
  const Vector3 mAcross = m - glm::dot(m, axis) * axis;
  const Vector3 dAcross = direction - glm::dot(direction, axis) * axis;
  const float a = glm::dot(dAcross, dAcross);
  if (a <= 1e-12f) return false;
  const float closest = -glm::dot(mAcross, dAcross) / a;
  const Vector3 q = mAcross + closest * dAcross;
  const float disc = radius * radius - glm::dot(q, q);
  if (disc < 0.0f) return false;
  // disc is measured across the axis, where the ray covers only sqrt(a) per unit travelled. At 30
  // degrees to the axis a = 0.25, so a half chord of 1 takes 2 units of ray.
  t = closest - std::sqrt(disc / a);
  return t >= 0.0f || glm::dot(mAcross, mAcross) <= radius * radius;
}

bool EnterCapsule(const Vector3& origin, const Vector3& direction, const Vector3& a, const Vector3& b, float radius,
                  float& t) {
  float best = std::numeric_limits<float>::infinity();
  const Vector3 ab = b - a;
  const float length = glm::length(ab);
  float s;
  if (length > 0.0f) {
    const Vector3 axis = ab / length;
    // The tube is infinite, so its entry counts only between the two ends; beyond them the end
    // spheres decide.
    if (EnterTube(origin, direction, a, axis, radius, s) && s >= 0.0f) {
      const float along = glm::dot(origin + s * direction - a, axis);
      if (along >= 0.0f && along <= length) best = s;
    }
  }
  if (EnterSphere(origin, direction, a, radius, s) && s < best) best = s;
  if (length > 0.0f && EnterSphere(origin, direction, b, radius, s) && s < best) best = s;
  if (!(best < std::numeric_limits<float>::infinity())) return false;
  t = best;
  return true;
}

bool EnterSlabs(const Vector3& origin, const Vector3& direction, const Vector3& halfExtents, float maxDistance,
                float& t, int& axis) {
  float enter = -std::numeric_limits<float>::infinity();
  float exit = maxDistance;
  axis = -1;
  for (int i = 0; i < 3; ++i) {
    const float o = origin[i];
    const float d = direction[i];
    const float h = halfExtents[i];
    // A ray parallel to this slab stays in or out of it for its whole length. Dividing would give
    // 0 / 0 for an origin on a face.
    if (d == 0.0f) {
      if (o < -h || o > h) return false;
      continue;
    }
    float near = (-h - o) / d;
    float far = (h - o) / d;
    if (near > far) std::swap(near, far);
    if (near > enter) {
      enter = near;
      axis = i;
    }
    if (far < exit) exit = far;
    // The box is hit only while all the slab intervals overlap. With half extents of 1, o =
    // (-3,-2,0) and d = (0.6,0.8,0), x spans 3.33 to 6.67 and y spans 1.25 to 3.75, so the ray
    // enters through x at 3.33, before it leaves y at 3.75.
    if (enter > exit) return false;
  }
  if (exit < 0.0f) return false;
  // Within every slab at the start: the origin is inside the closed box.
  if (enter <= 0.0f) axis = -1;
  t = enter;
  return true;
}

}  // namespace engine
