#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

// Builds procedural meshes out of simple solids, each with its own normals, so that one mesh
// can hold a whole model (a welder's case, its bottle and its torch). Solids are placed by a
// centre and turned by a rotation; triangles wind counter-clockwise seen from outside.
namespace scene {

class MeshBuilder {
 public:
  // A box of the given size.
  void Box(const engine::Vector3& centre, const engine::Vector3& size,
           const engine::Quaternion& turn = engine::Quaternion(1, 0, 0, 0));
  // A closed cylinder along its local y, capped at both ends; a top radius other than the
  // bottom one makes a cone's frustum.
  void Cylinder(const engine::Vector3& centre, float bottomRadius, float topRadius, float height, int sides,
                const engine::Quaternion& turn = engine::Quaternion(1, 0, 0, 0));
  // A closed round bar from one point to another (a cylinder turned onto the line between them).
  void Tube(const engine::Vector3& from, const engine::Vector3& to, float radius, int sides);
  // An ellipsoid of the given radii.
  void Ellipsoid(const engine::Vector3& centre, const engine::Vector3& radii, int slices, int stacks);
  // A tube of radius `tube` around a circle of radius `radius` in the xz plane.
  void Torus(const engine::Vector3& centre, float radius, float tube, int segments, int sides,
             const engine::Quaternion& turn = engine::Quaternion(1, 0, 0, 0));
  // A flat strip in the xy plane facing -z along a polyline, `widths[i]` wide at point i.
  void Strip(const std::vector<engine::Vector2>& points, const std::vector<float>& widths, float z);

  std::size_t vertexCount() const { return vertices_.size(); }
  std::shared_ptr<engine::Mesh> Finish(std::string name) const;

 private:
  std::uint32_t Vertex(const engine::Vector3& position, const engine::Vector3& normal);
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);

  std::vector<engine::Vector3> vertices_;
  std::vector<engine::Vector3> normals_;
  std::vector<std::uint32_t> triangles_;
};

}  // namespace scene
