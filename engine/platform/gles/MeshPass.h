#pragma once
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/platform/gles/detail/MeshBatches.h"
#include "engine/platform/gles/ShaderProgram.h"
#include "engine/render/Mesh.h"

namespace engine {

class Camera;
class Material;
class MeshRenderer;

// Draws mesh renderers in flat material colours under one directional light with a sky
// and ground ambient, plus the material's emission. A mesh's own normals are used when it
// has them, else they are worked out from its triangles. A mesh with texture coordinates
// wears the road markings (TextureCache::LaneMarkings, made once at start-up, repeating
// along v) painted over its material colour; the engine has no other mesh texture yet.
// Both faces of a triangle are lit as the face toward the eye. Opaque materials first,
// then those with alpha below 1, far to near, blended and without depth writes.
//
// Renderers that show one geometry are drawn with one instanced call, their poses and
// material colours given per instance (MeshBatches.h says how they are grouped): the
// opaque ones of a geometry together, the blended ones in runs of one geometry within
// their far-to-near order.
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

  // A frame's meshes: the opaque ones at once, then the blended ones one batch at a time, far
  // to near, so that other see-through things (particles) can be drawn between them by
  // distance. NextBlended gives the distance of the farthest renderer of the next batch.
  void DrawOpaque(const Camera& camera, const std::vector<const MeshRenderer*>& renderers);
  bool NextBlended(float& distance) const;
  void DrawNextBlended();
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
  // What one renderer draws with: its geometry, pose and material.
  struct Item {
    const Geometry* geometry;
    Matrix4 model;
    const Material* material;
  };
  // One instance's attributes, as the vertex shader reads them.
  struct Instance {
    Matrix4 model;
    glm::mat3 normalMatrix;
    Vector4 color;
    Vector3 emission;
    float wipe;  // the material's "_WipeReveal"
  };

  // Fills items_ and entries_ with what is to be drawn, in the renderers' order.
  void Gather(const std::vector<const MeshRenderer*>& renderers, const Vector3& eye);
  // Fills the instance buffer with the items in drawing order.
  void UploadInstances();
  void DrawBatch(const meshbatch::Batch& batch);
  // The program, the frame's camera and the markings texture, bound again after another pass.
  void Bind();
  const Geometry* GeometryOf(const MeshRenderer& renderer);
  // Normals and texture coordinates are used when given with one per vertex.
  void Upload(Geometry& geometry, const std::vector<Vector3>& vertices, const std::vector<std::uint32_t>& triangles,
              const std::vector<Vector3>* normals, const std::vector<Vector2>* uv);
  void Prune();

  ShaderProgram program_;
  int viewProjection_ = -1, toLight_ = -1, eye_ = -1, markingsUniform_ = -1, textured_ = -1;
  Geometry sphere_;
  unsigned markings_ = 0;
  std::unordered_map<const Mesh*, Cached> meshes_;
  // Skinned meshes change every frame: one buffer each, refilled per draw. A deque, so that
  // adding one leaves the frame's pointers to the others valid.
  std::deque<Geometry> streamed_;
  std::size_t streamedUsed_ = 0;
  // The frame's work, kept between frames for their storage.
  std::vector<Item> items_;
  std::vector<meshbatch::Entry> entries_;
  std::vector<std::size_t> order_;
  std::vector<meshbatch::Batch> batches_;
  std::vector<Instance> instances_;
  unsigned instanceBuffer_ = 0;
  std::size_t nextBatch_ = 0;  // the first batch not drawn yet this frame
  Matrix4 viewProjectionMatrix_{1.0f};
  Vector3 eyePosition_{0.0f};
  int drawCalls_ = 0;
};

}  // namespace engine
