/*
 * Adds, finds and applies blend shapes, making a mesh that is filled on first use before its data
 * is touched.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

int Mesh::AddBlendShape(std::string name, std::vector<Vector3> deltas) {
  // The count below reads vertices_ directly, so the mesh has to be filled first.
  Made();
  if (deltas.size() != vertices_.size()) {
    Log::Warning("Mesh '" + name_ + "': blend shape '" + name + "' has " + std::to_string(deltas.size()) +
                 " deltas for " + std::to_string(vertices_.size()) + " vertices; not added");
    return -1;
  }
  blendShapes_.push_back({std::move(name), std::move(deltas)});
  return blendShapeCount() - 1;
}

int Mesh::GetBlendShapeIndex(const std::string& name) const {
  Made();
  for (std::size_t i = 0; i < blendShapes_.size(); ++i) {
    // With duplicate names the earliest shape added is found.
    if (blendShapes_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::vector<Vector3> Mesh::BlendedVertices(const std::vector<float>& weights) const {
  std::vector<Vector3> out = vertices();
  const std::size_t shapes = std::min(weights.size(), blendShapes_.size());
  for (std::size_t s = 0; s < shapes; ++s) {
    // Weight 50 gives half of each delta. Nothing is clamped: 150 overshoots and a negative weight
    // moves the other way.
    const float fraction = weights[s] / 100.0f;
    if (fraction == 0.0f) continue;
    const std::vector<Vector3>& deltas = blendShapes_[s].deltas;
    // The vertices may have been replaced since the shape was added, so the shorter length bounds
    // the loop.
    const std::size_t count = std::min(out.size(), deltas.size());
    for (std::size_t v = 0; v < count; ++v) out[v] += deltas[v] * fraction;
  }
  return out;
}

}  // namespace engine
