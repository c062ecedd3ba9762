#include "engine/physics/MeshCollider.h"

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/ClosestPoint.h"
#include "engine/physics/ShapeRaycast.h"
#include "engine/physics/ShapeSphereCast.h"

namespace engine {
namespace {

bool Valid(const TriangleMesh& mesh) {
  if (mesh.indices.size() % 3 != 0) return false;
  for (const std::uint32_t i : mesh.indices) {
    if (i >= mesh.vertices.size()) return false;
  }
  return true;
}

}  // namespace

MeshCollider::MeshCollider(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices)
    : MeshCollider(std::make_shared<const TriangleMesh>(TriangleMesh{std::move(vertices), std::move(indices)})) {}

MeshCollider::MeshCollider(std::shared_ptr<const TriangleMesh> mesh) { SetMesh(std::move(mesh)); }

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
  if (mesh && !Valid(*mesh)) {
    Log::Error("MeshCollider: refused a mesh of " + std::to_string(mesh->vertices.size()) + " vertices and " +
               std::to_string(mesh->indices.size()) + " indices (an index is out of range or not in threes)");
    mesh = nullptr;
  }
  mesh_ = std::move(mesh);
  ShapeChanged();
}

Aabb MeshCollider::Build(const Matrix4& localToWorld) {
  world_.clear();
  // Empty bounds (min above max) when there is no mesh.
  Aabb bounds{Vector3(std::numeric_limits<float>::max()), Vector3(-std::numeric_limits<float>::max())};
  if (!mesh_) return bounds;
  const auto toWorld = [&](std::uint32_t i) { return Vector3(localToWorld * Vector4(mesh_->vertices[i], 1.0f)); };
  const auto& indices = mesh_->indices;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Triangle t{toWorld(indices[i]), toWorld(indices[i + 1]), toWorld(indices[i + 2])};
    for (const Vector3& v : {t.a, t.b, t.c}) {
      bounds.min = glm::min(bounds.min, v);
      bounds.max = glm::max(bounds.max, v);
    }
    if (glm::length(glm::cross(t.b - t.a, t.c - t.a)) > 0.0f) world_.push_back(t);
  }
  return bounds;
}

bool MeshCollider::RaycastShape(const Vector3& origin, const Vector3& direction, float maxDistance,
                                ShapeHit& hit) const {
  bool found = false;
  for (const Triangle& t : world_) {
    ShapeHit candidate;
    if (!RaycastTriangle(t, origin, direction, maxDistance, candidate)) continue;
    if (!found || candidate.distance < hit.distance) {
      hit = candidate;
      maxDistance = candidate.distance;
      found = true;
    }
  }
  return found;
}

// Among triangles the sphere already overlaps, the contact is the nearest of their points.
bool MeshCollider::SphereCastShape(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                                   ShapeHit& hit) const {
  bool found = false;
  float nearestOverlap = std::numeric_limits<float>::infinity();
  for (const Triangle& t : world_) {
    ShapeHit candidate;
    if (!SphereCastTriangle(t, origin, radius, direction, maxDistance, candidate)) continue;
    if (candidate.distance == 0.0f) {
      const float gap = glm::length(candidate.point - origin);
      if (found && hit.distance == 0.0f && gap >= nearestOverlap) continue;
      nearestOverlap = gap;
    } else if (found && candidate.distance >= hit.distance) {
      continue;
    }
    hit = candidate;
    maxDistance = candidate.distance;
    found = true;
  }
  return found;
}

Vector3 MeshCollider::ClosestPointOnShape(const Vector3& p) const {
  Vector3 best = p;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const Triangle& t : world_) {
    const Vector3 q = engine::ClosestPoint(t, p);
    const float d = glm::dot(q - p, q - p);
    if (d < bestDistance) {
      bestDistance = d;
      best = q;
    }
  }
  return best;
}

}  // namespace engine
