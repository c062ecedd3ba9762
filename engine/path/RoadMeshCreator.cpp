/*
 * Turns a path's vertex sampling into a strip mesh and keeps it up to date. A snapshot of the path
 * version and settings is stored with each build; the late update compares it with the current one
 * and rebuilds on any difference. The mesh is built from the local sampling, so moving the node
 * alone causes no rebuild.
 */
#include "engine/path/RoadMeshCreator.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/path/PathCreator.h"
#include "engine/path/VertexPath.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

std::shared_ptr<Mesh> RoadMeshCreator::BuildMesh(const VertexPath& path, float roadWidth, bool flatSurface,
                                                 float textureTiling) {
  auto mesh = std::make_shared<Mesh>("Road");
  const std::size_t n = path.numPoints();
  // Also guards the n - 1 below, which would wrap for an empty path.
  if (n < 2) return mesh;
  const float half = 0.5f * std::fabs(roadWidth);
  const float tiling = textureTiling > 0.0f ? textureTiling : 1.0f;

  std::vector<Vector3> vertices, normals;
  std::vector<Vector2> uv;
  std::vector<std::uint32_t> triangles;
  vertices.reserve(2 * n);
  normals.reserve(2 * n);
  uv.reserve(2 * n);
  triangles.reserve(6 * (n - 1));
  Vector3 right = math::kRight;
  for (std::size_t i = 0; i < n; ++i) {
    const Vector3& point = path.GetPoint(i);
    const Vector3 up = flatSurface ? math::kUp : path.GetNormal(i);
    // For a road along +z with up +y this gives +x, the right-hand side.
    const Vector3 across = glm::cross(up, path.GetTangent(i));
    const float acrossLength = glm::length(across);
    // A vertical tangent has no side: the road keeps the previous vertex's.
    if (acrossLength > 1e-4f) right = across / acrossLength;
    vertices.push_back(point - right * half);
    vertices.push_back(point + right * half);
    normals.push_back(up);
    normals.push_back(up);
    // With a tiling of 100, a vertex 50 units along the path gets v = 0.5.
    const float v = path.GetDistanceAtVertex(i) / tiling;
    uv.emplace_back(0.0f, v);
    uv.emplace_back(1.0f, v);
  }
  for (std::uint32_t i = 0; i + 1 < n; ++i) {
    const std::uint32_t left = 2 * i, rightSide = 2 * i + 1, nextLeft = 2 * i + 2, nextRight = 2 * i + 3;
    // The first span gives triangles 0, 2, 1 and 1, 2, 3; both share the edge from 1 to 2 and face
    // up.
    triangles.insert(triangles.end(), {left, nextLeft, rightSide, rightSide, nextLeft, nextRight});
  }
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::move(normals));
  mesh->SetUV(std::move(uv));
  mesh->SetTriangles(std::move(triangles));
  return mesh;
}

bool RoadMeshCreator::CurrentSource(Source& out) const {
  const PathCreator* creator = node().GetComponent<PathCreator>();
  if (!creator) return false;
  // A new setting that affects the mesh must be added here and to Source, or changing it won't
  // trigger a rebuild.
  out = Source{creator->bezierPath().version(),
               creator->maxAngleError(),
               creator->minVertexSpacing(),
               roadWidth_,
               textureTiling_,
               flatSurface_};
  return true;
}

void RoadMeshCreator::Rebuild() {
  Source source;
  if (!CurrentSource(source)) {
    // Warns once, until a successful build resets the flag, so repeated calls don't flood the log.
    if (!warned_) {
      // Appended, not concatenated from a literal: GCC's -O3 flags the latter (-Wrestrict).
      std::string text = "RoadMeshCreator on '";
      text += node().name();
      text += "' has no PathCreator on its node: no road is built";
      Log::Warning(text);
      warned_ = true;
    }
    return;
  }
  const PathCreator& creator = *node().GetComponent<PathCreator>();
  mesh_ = BuildMesh(creator.localPath(), roadWidth_, flatSurface_, textureTiling_);
  builtFrom_ = source;
  built_ = true;
  warned_ = false;
  ++builds_;
  // The renderer receives the mesh only at a build, so one added later gets it at the next build.
  if (auto* renderer = node().GetComponent<MeshRenderer>()) renderer->SetMesh(mesh_);
}

void RoadMeshCreator::OnLateUpdate() {
  Source source;
  // Returns silently when there is no PathCreator; the warning comes only from calling Rebuild
  // directly.
  if (!CurrentSource(source)) return;
  if (!built_ || !(source == builtFrom_)) Rebuild();
}

}  // namespace engine
