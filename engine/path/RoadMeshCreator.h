#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class VertexPath;

// Lays a road along the PathCreator of its node: a strip mesh in the node's space, handed
// to the node's MeshRenderer when it has one.
//
// Every vertex of the path's vertex sampling gives two road vertices, roadWidth / 2 to the
// left and to the right of it (left first), and every span between two path vertices two
// triangles, wound so that (b - a) x (c - a) points to the road's up. The road's up and
// right at a path vertex (right as the engine's camera shows it: +x for a road along +z):
// - flat surface: up is the node's +y and right is horizontal, square to the tangent
//   (up x tangent), so the road lies level across even where the path climbs; every
//   normal is +y;
// - otherwise: up is the path's normal (with a normals angle of 0 the path's up, so the
//   angle banks the road) and right is up x tangent; the normals are that up.
// Where the tangent is vertical the previous vertex's right is kept.
//
// Texture coordinates: u runs across the road, 0 on the left edge to 1 on the right; v is
// the distance along the path divided by textureTiling, so one repeat of a texture along
// the road covers textureTiling units of road whatever the path's length, and a longer
// path shows more repeats rather than a stretched texture. A tiling that is not above 0
// counts as 1.
//
// Building: Rebuild() builds at once. The builder also rebuilds itself at its late update
// whenever the road it last built is out of date: the Bezier path was edited or replaced,
// the path's sampling settings changed, or the width, the tiling or the flat flag changed
// (a road that was never built counts as out of date). So a generator that only hands the
// path and the settings over gets its road by the end of that frame, before drawing.
// Every build makes a new Mesh (a path of fewer than two vertices gives an empty one); a
// node without a PathCreator keeps what it had and gets a warning.
class RoadMeshCreator : public Component {
 public:
  static constexpr float kDefaultRoadWidth = 1.0f;
  // A repeat every 100 units of road: what the window build's road markings are drawn for.
  static constexpr float kDefaultTextureTiling = 100.0f;

  float roadWidth() const { return roadWidth_; }
  // The width between the road's edges; a negative width counts as its size.
  void SetRoadWidth(float width) { roadWidth_ = width; }
  bool flatSurface() const { return flatSurface_; }
  void SetFlatSurface(bool flat) { flatSurface_ = flat; }
  float textureTiling() const { return textureTiling_; }
  void SetTextureTiling(float tiling) { textureTiling_ = tiling; }

  // Builds the road from the node's path now.
  void Rebuild();
  // The road built last (null before the first build).
  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  // Counts the builds, for tests and tools that follow the road.
  std::uint64_t buildCount() const { return builds_; }

  // The road of a vertex path with these settings, in the path's space.
  static std::shared_ptr<Mesh> BuildMesh(const VertexPath& path, float roadWidth, bool flatSurface,
                                         float textureTiling);

 protected:
  void OnLateUpdate() override;

 private:
  // What a road was built from; a difference means the road is out of date.
  struct Source {
    std::uint64_t pathVersion = 0;
    float maxAngleError = 0.0f;
    float minVertexSpacing = 0.0f;
    float roadWidth = 0.0f;
    float textureTiling = 0.0f;
    bool flatSurface = false;
    bool operator==(const Source&) const = default;
  };
  bool CurrentSource(Source& out) const;

  float roadWidth_ = kDefaultRoadWidth;
  bool flatSurface_ = false;
  float textureTiling_ = kDefaultTextureTiling;
  std::shared_ptr<Mesh> mesh_;
  Source builtFrom_;
  bool built_ = false;
  bool warned_ = false;
  std::uint64_t builds_ = 0;
};

}  // namespace engine
