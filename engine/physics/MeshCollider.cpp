/*
 * Holds a shared local-space mesh and bakes it into world-space triangles for the queries. Both
 * constructors that take a mesh end in SetMesh, which checks the indices, so BuildShape can look
 * up vertices without checking again. Setting a mesh only marks the shape as changed; the
 * triangles are made at the next refresh.
 */
#include "engine/physics/MeshCollider.h"

#include <string>
#include <variant>

#include "engine/core/Log.h"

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
    // The previous mesh goes too: a refused one leaves the collider empty, not on its old shape.
    mesh = nullptr;
  }
  mesh_ = std::move(mesh);
  ShapeChanged();
}

// Zero-area triangles are left out of the world shape: the collider never hits them.
void MeshCollider::BuildShape(const Matrix4& localToWorld, WorldShape& shape) const {
  // The last build's triangles make room for this one's.
  auto* world = std::get_if<MeshShape>(&shape);
  if (!world) world = &shape.emplace<MeshShape>();
  world->triangles.clear();
  if (!mesh_) return;
  const auto toWorld = [&](std::uint32_t i) { return Vector3(localToWorld * Vector4(mesh_->vertices[i], 1.0f)); };
  const auto& indices = mesh_->indices;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Triangle t{toWorld(indices[i]), toWorld(indices[i + 1]), toWorld(indices[i + 2])};
    // The cross product is twice the area long. The test is made in world space because a scale of
    // 0 on one axis can flatten a triangle that has area in the mesh.
    if (glm::length(glm::cross(t.b - t.a, t.c - t.a)) > 0.0f) world->triangles.push_back(t);
  }
}

}  // namespace engine
