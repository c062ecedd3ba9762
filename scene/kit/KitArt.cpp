/*
 * Makes boxes and plain coloured materials in code and hangs them on nodes for the kit scene.
 * Drawing a box makes a new mesh and a new material each time, so recolouring one box leaves the
 * others alone.
 */
#include "scene/kit/KitArt.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/render/MeshRenderer.h"

namespace scene::kit {

std::shared_ptr<engine::Mesh> BoxMesh(const engine::Vector3& size) {
  using engine::Vector3;
  const Vector3 h = size * 0.5f;
  // Each face: its normal and two axes across it, wound outward.
  const struct {
    Vector3 normal, u, v;
  } faces[] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
               {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
               {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
  std::vector<Vector3> vertices, normals;
  std::vector<std::uint32_t> triangles;
  for (const auto& f : faces) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const float a : {-1.0f, 1.0f}) {
      for (const float b : {-1.0f, 1.0f}) {
        // The half size scales each axis last: for size (2, 4, 6) the +x face at a = -1, b = 1
        // gives (1, 1, -1), then (1, 2, -3).
        vertices.push_back((f.normal + f.u * a + f.v * b) * h);
        normals.push_back(f.normal);
      }
    }
    // On each face v cross u is the normal, which makes both triangles face outward; swapping a
    // face's u and v would turn it inside out.
    triangles.insert(triangles.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
  }
  auto mesh = std::make_shared<engine::Mesh>("Box");
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::move(normals));
  mesh->SetTriangles(std::move(triangles));
  return mesh;
}

std::shared_ptr<engine::Material> Paint(const char* name, engine::Vector4 colour) {
  return std::make_shared<engine::Material>(name, colour);
}

void DrawBox(engine::Node& node, const engine::Vector3& size, engine::Vector4 colour) {
  auto& renderer = node.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(BoxMesh(size));
  renderer.SetMaterial(Paint((node.name() + " paint").c_str(), colour));
}

}  // namespace scene::kit
