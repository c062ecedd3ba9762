/*
 * Keeps blend-shape weights in step with the mesh and hands them to it for blending. The weight
 * list grows only as far as the highest index set, so it may be shorter than the mesh's shape
 * count.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {

void SkinnedMeshRenderer::SetMesh(std::shared_ptr<Mesh> mesh) {
  const std::size_t shapes = mesh ? static_cast<std::size_t>(mesh->blendShapeCount()) : 0;
  // Only shrinks: going from five shapes to three drops weights 3 and 4.
  if (weights_.size() > shapes) weights_.resize(shapes);
  MeshRenderer::SetMesh(std::move(mesh));
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (index < 0 || index >= blendShapeCount()) {
    Log::Warning("Blend shape " + std::to_string(index) + " is out of range on '" + node().name() + "' (" +
                 std::to_string(blendShapeCount()) + " shapes)");
    return;
  }
  const auto i = static_cast<std::size_t>(index);
  // Setting index 3 on an empty list makes four entries, the first three 0.
  if (weights_.size() <= i) weights_.resize(i + 1, 0.0f);
  weights_[i] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  const auto i = static_cast<std::size_t>(index);
  if (index < 0 || index >= blendShapeCount() || i >= weights_.size()) return 0.0f;
  return weights_[i];
}

std::vector<Vector3> SkinnedMeshRenderer::BlendedVertices() const {
  return mesh() ? mesh()->BlendedVertices(weights_) : std::vector<Vector3>{};
}

}  // namespace engine
