/*
 * Each overload finds a nearest point by clamping: a segment parameter, box coordinates, a
 * distance from a core, or a choice among a triangle's regions. The capsule builds on the segment
 * helper, and the mesh runs the triangle overload for each of its triangles. The sphere casts
 * compare the resulting offset with their radius to detect overlap and take their contact normals
 * from it.
 */
#include "engine/physics/detail/ClosestPoint.h"

#include <algorithm>
#include <limits>

namespace engine {

Vector3 ClosestPointOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
  const Vector3 ab = b - a;
  const float lengthSquared = glm::dot(ab, ab);
  // A segment without length would divide by zero below, and either end is then the answer.
  if (lengthSquared <= 0.0f) return a;
  const float s = std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
  return a + s * ab;
}

Vector3 ClosestPoint(const BoxShape& box, const Vector3& p) {
  // The axes are orthonormal, so the transpose undoes the rotation and each coordinate can be
  // clamped apart: with half extents of 1, local (3, 0.5, -2) becomes (1, 0.5, -1).
  const Vector3 local = glm::transpose(box.axes) * (p - box.center);
  return box.center + box.axes * glm::clamp(local, -box.halfExtents, box.halfExtents);
}

Vector3 ClosestPoint(const SphereShape& sphere, const Vector3& p) {
  const Vector3 offset = p - sphere.center;
  const float distance = glm::length(offset);
  // This also catches p at the centre, so the division below never sees a zero distance.
  if (distance <= sphere.radius) return p;
  return sphere.center + offset * (sphere.radius / distance);
}

Vector3 ClosestPoint(const CapsuleShape& capsule, const Vector3& p) {
  const Vector3 core = ClosestPointOnSegment(capsule.a, capsule.b, p);
  const Vector3 offset = p - core;
  const float distance = glm::length(offset);
  if (distance <= capsule.radius) return p;
  return core + offset * (capsule.radius / distance);
}

// The solid cylinder is a disc times an interval, so the nearest point clamps each apart.
Vector3 ClosestPoint(const CylinderShape& cylinder, const Vector3& p) {
  const Vector3 offset = p - cylinder.center;
  const float along = glm::dot(offset, cylinder.axis);
  Vector3 across = offset - along * cylinder.axis;
  const float radial = glm::length(across);
  if (radial > cylinder.radius) across *= cylinder.radius / radial;
  const float clamped = std::clamp(along, -cylinder.halfHeight, cylinder.halfHeight);
  return cylinder.center + clamped * cylinder.axis + across;
}

// Voronoi regions of the triangle's vertices, edges and face, in that order.
Vector3 ClosestPoint(const Triangle& t, const Vector3& p) {
  const Vector3 ab = t.b - t.a;
  const Vector3 ac = t.c - t.a;
  const Vector3 ap = p - t.a;
  const float d1 = glm::dot(ab, ap);
  const float d2 = glm::dot(ac, ap);
  if (d1 <= 0.0f && d2 <= 0.0f) return t.a;

  const Vector3 bp = p - t.b;
  const float d3 = glm::dot(ab, bp);
  const float d4 = glm::dot(ac, bp);
  if (d3 >= 0.0f && d4 <= d3) return t.b;

  // vc is the unnormalised weight of c, and at or below zero it puts p beyond edge ab. For a =
  // (0,0,0), b = (4,0,0), c = (0,4,0) and p = (1,-2,0), d1 = 4 and d3 = -12, so the point lies 4 /
  // 16 of the way along ab, at (1,0,0).
  const float vc = d1 * d4 - d3 * d2;
  if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return t.a + ab * (d1 / (d1 - d3));

  const Vector3 cp = p - t.c;
  const float d5 = glm::dot(ab, cp);
  const float d6 = glm::dot(ac, cp);
  if (d6 >= 0.0f && d5 <= d6) return t.c;

  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return t.a + ac * (d2 / (d2 - d6));

  const float va = d3 * d6 - d5 * d4;
  if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
    return t.b + (t.c - t.b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  }
  const float sum = va + vb + vc;
  if (sum <= 0.0f) return t.a;  // a degenerate triangle: every region test failed
  return t.a + ab * (vb / sum) + ac * (vc / sum);
}

Vector3 ClosestPoint(const MeshShape& mesh, const Vector3& p) {
  Vector3 best = p;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const Triangle& t : mesh.triangles) {
    const Vector3 q = ClosestPoint(t, p);
    // Squared distances order the triangles just as distances would, without a root; on a tie the
    // earlier triangle stays.
    const float d = glm::dot(q - p, q - p);
    if (d < bestDistance) {
      bestDistance = d;
      best = q;
    }
  }
  return best;
}

}  // namespace engine
