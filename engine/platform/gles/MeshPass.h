#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/platform/gles/ShaderProgram.h"
#include "engine/render/Mesh.h"

namespace engine {

class Camera;
class MeshRenderer;

// Draws mesh renderers in flat material colours under one directional light with a sky
// and ground ambient, plus the material's emission. A mesh's own normals are used when it
// has them, else they are worked out from its triangles. A mesh with texture coordinates
// wears the road markings (TextureCache::LaneMarkings, made once at start-up, repeating
// along v) painted over its material colour; the engine has no other mesh texture yet.
// Both faces of a triangle are lit as the face toward the eye. Opaque materials first,
// then those with alpha below 1, far to near, blended and without depth writes.
//
// A renderer without a mesh is drawn as a stand-in: a sphere of diameter 1 on its node's
// pose. A node longer along z than across (a decal on a unit quad) keeps its x and y size
// and is made no deeper than its narrower side, so a flat mark stays a low bump.
class MeshPass {
 public:
  MeshPass();
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  bool valid() const { return program_.valid(); }
  const std::string& error() const { return program_.error(); }

  void Draw(const Camera& camera, const std::vector<const MeshRenderer*>& renderers);
  // The draw calls made since the last reset.
  int drawCalls() const { return drawCalls_; }
  void ResetDrawCalls() { drawCalls_ = 0; }

 private:
  struct Geometry {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    bool textured = false;
  };
  struct Cached {
    std::weak_ptr<const Mesh> mesh;
    const void* vertexData = nullptr;
    std::size_t vertexCount = 0, indexCount = 0;
    const void* normalData = nullptr;
    const void* uvData = nullptr;
    std::size_t normalCount = 0, uvCount = 0;
    Geometry geometry;
  };
  struct Item;

  const Geometry* GeometryOf(const MeshRenderer& renderer);
  // Normals and texture coordinates are used when given with one per vertex.
  void Upload(Geometry& geometry, const std::vector<Vector3>& vertices, const std::vector<std::uint32_t>& triangles,
              const std::vector<Vector3>* normals, const std::vector<Vector2>* uv);
  void Prune();

  ShaderProgram program_;
  int viewProjection_ = -1, model_ = -1, normalMatrix_ = -1, color_ = -1, emission_ = -1, toLight_ = -1,
      eye_ = -1, markingsUniform_ = -1, textured_ = -1;
  Geometry sphere_;
  unsigned markings_ = 0;
  std::unordered_map<const Mesh*, Cached> meshes_;
  // Skinned meshes change every frame: one buffer each, refilled per draw.
  std::vector<Geometry> streamed_;
  std::size_t streamedUsed_ = 0;
  int drawCalls_ = 0;
};

}  // namespace engine
