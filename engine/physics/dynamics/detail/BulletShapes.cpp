/*
 * Turns a collider's settings and its node's scale into a Bullet shape. KeyOf copies what the
 * shape depends on into a ShapeKey, SameShape tells whether two keys would give the same result,
 * and MakeShape builds from the key alone, without looking at the collider again. Scale is baked
 * into the dimensions and the offset, so ShapeFrame places the shape with rotation and translation
 * only.
 */
#include "engine/physics/dynamics/detail/BulletShapes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

Vector3 WorldAxisScale(const Node& node) {
  const Matrix4& m = node.localToWorldMatrix();
  return {glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))};
}

ShapeKey KeyOf(const Collider& collider, const Vector3& scale) {
  // Fields that a kind does not use keep their defaults, so they cannot make two keys of that kind
  // differ.
  ShapeKey key;
  key.scale = scale;
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    key.kind = ShapeKey::Kind::Box;
    key.center = box->center();
    key.size = box->size();
  } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    key.kind = ShapeKey::Kind::Sphere;
    key.center = sphere->center();
    key.radius = sphere->radius();
  } else if (const auto* axial = dynamic_cast<const AxialCollider*>(&collider)) {
    // An axial collider that is neither of these keeps Kind::None, for which MakeShape makes no
    // shape.
    if (dynamic_cast<const CapsuleCollider*>(axial)) {
      key.kind = ShapeKey::Kind::Capsule;
    } else if (dynamic_cast<const CylinderCollider*>(axial)) {
      key.kind = ShapeKey::Kind::Cylinder;
    }
    key.center = axial->center();
    key.radius = axial->radius();
    key.height = axial->height();
    key.direction = axial->direction();
  } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
    key.kind = ShapeKey::Kind::Mesh;
    key.mesh = mesh->mesh();
  }
  return key;
}

bool SameShape(const ShapeKey& a, const ShapeKey& b) {
  for (int i = 0; i < 3; ++i) {
    // The margin follows the larger value: at scale 100 a difference of up to about 0.001 passes.
    // Two zeros count as equal because the test is strict.
    if (std::fabs(a.scale[i] - b.scale[i]) > 1e-5f * std::max(std::fabs(a.scale[i]), std::fabs(b.scale[i]))) {
      return false;
    }
  }
  return a.kind == b.kind && a.center == b.center && a.size == b.size && a.radius == b.radius &&
         a.height == b.height && a.direction == b.direction && a.mesh == b.mesh;
}

namespace {

// The triangles of a mesh with the scale applied, leaving out those of no area (Bullet's
// tree would hold them to no purpose).
std::unique_ptr<btTriangleMesh> Triangles(const TriangleMesh& mesh, const Vector3& scale) {
  auto triangles = std::make_unique<btTriangleMesh>();
  const auto& v = mesh.vertices;
  const auto& index = mesh.indices;
  for (std::size_t i = 0; i + 2 < index.size(); i += 3) {
    // A triple that points past the vertices is skipped whole rather than read out of bounds.
    if (index[i] >= v.size() || index[i + 1] >= v.size() || index[i + 2] >= v.size()) continue;
    const Vector3 a = v[index[i]] * scale;
    const Vector3 b = v[index[i + 1]] * scale;
    const Vector3 c = v[index[i + 2]] * scale;
    if (!(glm::length(glm::cross(b - a, c - a)) > 0.0f)) continue;
    triangles->addTriangle(ToBullet(a), ToBullet(b), ToBullet(c));
  }
  if (triangles->getNumTriangles() == 0) return nullptr;
  return triangles;
}

}  // namespace

BulletShape MakeShape(const ShapeKey& key) {
  BulletShape out;
  const Vector3& s = key.scale;
  out.offset = key.center * s;
  const int a = std::clamp(key.direction, 0, 2);
  const float along = s[a];
  // The round section has a single radius, so the larger cross scale wins: along X with scale (2,
  // 1, 3), `along` is 2 and `across` is 3.
  const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
  switch (key.kind) {
    case ShapeKey::Kind::Box:
      out.shape = std::make_unique<btBoxShape>(ToBullet(0.5f * glm::abs(key.size) * s));
      break;
    case ShapeKey::Kind::Sphere:
      out.shape = std::make_unique<btSphereShape>(std::fabs(key.radius) * std::max({s.x, s.y, s.z}));
      break;
    case ShapeKey::Kind::Capsule: {
      // Height counts the caps and never less than the diameter; Bullet's counts the core.
      const float radius = std::fabs(key.radius) * across;
      // Radius 0.5 and height 2 at scale 1 give a core of 2 * (1 - 0.5) = 1. A height of 0.6 is
      // below the diameter, so the core is 0 and the capsule becomes a sphere.
      const float core = 2.0f * (std::max(0.5f * std::fabs(key.height) * along, radius) - radius);
      if (a == 0) out.shape = std::make_unique<btCapsuleShapeX>(radius, core);
      if (a == 1) out.shape = std::make_unique<btCapsuleShape>(radius, core);
      if (a == 2) out.shape = std::make_unique<btCapsuleShapeZ>(radius, core);
      break;
    }
    case ShapeKey::Kind::Cylinder: {
      const float radius = std::fabs(key.radius) * across;
      const float half = 0.5f * std::fabs(key.height) * along;
      if (a == 0) out.shape = std::make_unique<btCylinderShapeX>(btVector3(half, radius, radius));
      if (a == 1) out.shape = std::make_unique<btCylinderShape>(btVector3(radius, half, radius));
      if (a == 2) out.shape = std::make_unique<btCylinderShapeZ>(btVector3(radius, radius, half));
      break;
    }
    case ShapeKey::Kind::Mesh:
      out.offset = Vector3(0.0f);
      if (key.mesh) out.triangles = Triangles(*key.mesh, s);
      // The shape keeps a pointer to the triangles, not a copy, so both must travel in the same
      // BulletShape; moving the unique_ptr leaves that address unchanged.
      if (out.triangles) out.shape = std::make_unique<btBvhTriangleMeshShape>(out.triangles.get(), true);
      break;
    case ShapeKey::Kind::None:
      break;
  }
  return out;
}

btTransform ShapeFrame(const Node& node, const Vector3& offset) {
  const Quaternion rotation = node.rotation();
  // The offset was scaled in MakeShape, so it is only turned here; scaling it again would misplace
  // the centre.
  return btTransform(ToBullet(rotation), ToBullet(node.position() + rotation * offset));
}

}  // namespace engine
