#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// Triangles in a node's local space: three indices per triangle. Shared between the
// colliders that use the same shape.
struct TriangleMesh {
  std::vector<Vector3> vertices;
  std::vector<std::uint32_t> indices;
};

// A triangle mesh collider. Its triangles are two-sided surfaces, not a solid: a ray or a
// sphere hits them from either side, and a ray that starts inside a closed mesh hits its
// far wall. Triangles are tested one by one after the bounds, which suits small meshes.
// Zero-area triangles are never hit. A mesh with an index out of range (or an index count
// that is not a multiple of three) is refused with an error and leaves the collider empty.
class MeshCollider : public Collider {
 public:
  MeshCollider() = default;
  MeshCollider(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices);
  explicit MeshCollider(std::shared_ptr<const TriangleMesh> mesh);

  const std::shared_ptr<const TriangleMesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<const TriangleMesh> mesh);

 protected:
  void BuildShape(const Matrix4& localToWorld, WorldShape& shape) const override;

 private:
  std::shared_ptr<const TriangleMesh> mesh_;
};

}  // namespace engine
