#pragma once
#include <cstdint>
#include <variant>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// World-space shapes that colliders derive from their node's pose, and what one query
// against one shape reports. Every shape is a closed set: a ray or a sphere that only
// touches the boundary hits it.

struct Aabb {
  Vector3 min{0.0f};
  Vector3 max{0.0f};
};

// An oriented box: axes are the columns of an orthonormal basis.
struct BoxShape {
  Vector3 center{0.0f};
  glm::mat3 axes{1.0f};
  Vector3 halfExtents{0.5f};
};

struct SphereShape {
  Vector3 center{0.0f};
  float radius = 0.5f;
};

// All points within radius of the segment a-b.
struct CapsuleShape {
  Vector3 a{0.0f};
  Vector3 b{0.0f};
  float radius = 0.5f;
};

// A capped cylinder about a unit axis through its center.
struct CylinderShape {
  Vector3 center{0.0f};
  Vector3 axis{0.0f, 1.0f, 0.0f};
  float halfHeight = 1.0f;
  float radius = 0.5f;
};

struct Triangle {
  Vector3 a, b, c;
};

// Two-sided triangles, none of zero area.
struct MeshShape {
  std::vector<Triangle> triangles;
};

// A collider's world shape, whichever its kind; ShapeQueries.h has the queries that switch
// over the kind.
using WorldShape = std::variant<BoxShape, SphereShape, CapsuleShape, CylinderShape, MeshShape>;

// Distance travelled along the query's unit direction, the touched point on the shape and
// the shape's outward normal there.
struct ShapeHit {
  float distance = 0.0f;
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
};

}  // namespace engine
