#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// A blend shape: a named offset for every vertex of its mesh, reached at weight 100.
struct BlendShape {
  std::string name;
  std::vector<Vector3> deltas;
};

// Triangle mesh data for drawing: vertices, triangles (three indices each) and blend
// shapes, and optionally a normal and a texture coordinate for every vertex. Shared by the
// renderers that show it.
class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh") : name_(std::move(name)) {}
  // A mesh made on first use: `make` fills it the first time any of its data is read, so that
  // a run that never draws it (a headless one) never pays for it.
  Mesh(std::string name, std::function<void(Mesh&)> make) : name_(std::move(name)), make_(std::move(make)) {}

  const std::string& name() const { return name_; }
  const std::vector<Vector3>& vertices() const { return Made().vertices_; }
  void SetVertices(std::vector<Vector3> vertices) { vertices_ = std::move(vertices); }
  const std::vector<std::uint32_t>& triangles() const { return Made().triangles_; }
  void SetTriangles(std::vector<std::uint32_t> triangles) { triangles_ = std::move(triangles); }

  // Normals and texture coordinates are optional: either none (the default) or one per
  // vertex. A list of any other length counts as none, so they may be set before or after
  // the vertices. Without normals a renderer works them out from the triangles; without
  // texture coordinates a mesh is drawn in its material's colour alone.
  const std::vector<Vector3>& normals() const { return Made().normals_; }
  void SetNormals(std::vector<Vector3> normals) { normals_ = std::move(normals); }
  bool hasNormals() const { return !vertices().empty() && normals_.size() == vertices_.size(); }
  const std::vector<Vector2>& uv() const { return Made().uv_; }
  void SetUV(std::vector<Vector2> uv) { uv_ = std::move(uv); }
  bool hasUV() const { return !vertices().empty() && uv_.size() == vertices_.size(); }

  // Adds a blend shape with one delta per vertex; returns its index, or -1 (with a
  // warning) when the count of deltas does not match the vertices.
  int AddBlendShape(std::string name, std::vector<Vector3> deltas);
  int blendShapeCount() const { return static_cast<int>(Made().blendShapes_.size()); }
  // The index of the named blend shape, or -1.
  int GetBlendShapeIndex(const std::string& name) const;

  // The vertices with the blend shapes applied: shape i moves every vertex by its delta
  // times weights[i] / 100; missing weights count as 0.
  std::vector<Vector3> BlendedVertices(const std::vector<float>& weights) const;

 private:
  // The mesh, made first when it is made on first use. Not thread-safe, like the engine.
  const Mesh& Made() const {
    if (make_) {
      const std::function<void(Mesh&)> make = std::move(make_);
      make_ = nullptr;
      make(const_cast<Mesh&>(*this));  // never a const object: meshes are made to be filled
    }
    return *this;
  }

  std::string name_;
  mutable std::function<void(Mesh&)> make_;
  std::vector<Vector3> vertices_;
  std::vector<std::uint32_t> triangles_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<BlendShape> blendShapes_;
};

}  // namespace engine
