#pragma once
#include <vector>

#include "engine/render/MeshRenderer.h"

namespace engine {

// A mesh renderer with blend-shape weights, one per blend shape of its mesh (0 leaves the
// mesh as it is, 100 applies the shape fully; values are not clamped).
class SkinnedMeshRenderer : public MeshRenderer {
 public:
  // Keeps the weights of the shapes the new mesh also has.
  void SetMesh(std::shared_ptr<Mesh> mesh) override;

  int blendShapeCount() const { return mesh() ? mesh()->blendShapeCount() : 0; }
  // An index outside the mesh's blend shapes is ignored with a warning.
  void SetBlendShapeWeight(int index, float weight);
  // 0 for an index outside the mesh's blend shapes.
  float GetBlendShapeWeight(int index) const;
  // The mesh's vertices as shown, with the weights applied.
  std::vector<Vector3> BlendedVertices() const;

 private:
  std::vector<float> weights_;
};

}  // namespace engine
