#pragma once
// Bullet shapes made from the engine's colliders, and
// the conversions between the engine's maths and Bullet's.
#include <cstdint>
#include <memory>

#include <btBulletCollisionCommon.h>

#include "engine/math/Math.h"
#include "engine/physics/MeshCollider.h"

namespace engine {

class Collider;
class Node;

// What a collider's Bullet shape is made from: its kind, its settings and the node's scale.
// A shape is rebuilt only when its key changes.
struct ShapeKey {
  enum class Kind : std::uint8_t { None, Box, Sphere, Capsule, Cylinder, Mesh };
  Kind kind = Kind::None;
  Vector3 center{0.0f};
  Vector3 size{0.0f};
  float radius = 0.0f;
  float height = 0.0f;
  int direction = 1;
  std::shared_ptr<const TriangleMesh> mesh;
  Vector3 scale{1.0f};
};

// Whether two keys make the same shape. Scales measured from turned matrices wander in their
// last bits from pose to pose, so they count as equal within a relative 1e-5.
bool SameShape(const ShapeKey& a, const ShapeKey& b);

// The node's scale as the colliders measure it: the lengths of its world matrix's axes.
Vector3 WorldAxisScale(const Node& node);
ShapeKey KeyOf(const Collider& collider, const Vector3& scale);

// A Bullet shape in its own frame: the node's world rotation, at `offset` (the collider's
// scaled centre, along the node's rotated axes) from the node's position. Capsules and
// cylinders use Bullet's X, Y or Z variant, so the frame never turns away from the node's.
struct BulletShape {
  std::unique_ptr<btTriangleMesh> triangles;  // mesh shapes only; outlives the shape
  std::unique_ptr<btCollisionShape> shape;
  Vector3 offset{0.0f};
};

// The shape of a key; no shape for a mesh without a triangle of area or a kind unknown here.
// Mesh vertices are scaled by the key's scale, as the node's world matrix scales them.
BulletShape MakeShape(const ShapeKey& key);

// Where a shape with that offset sits at the node's current pose.
btTransform ShapeFrame(const Node& node, const Vector3& offset);

inline btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBullet(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

}  // namespace engine
