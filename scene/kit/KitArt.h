#pragma once
#include <memory>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class Node;
}

namespace scene::kit {

// A box of the given size centred on its node, with a normal per face.
std::shared_ptr<engine::Mesh> BoxMesh(const engine::Vector3& size);
std::shared_ptr<engine::Material> Paint(const char* name, engine::Vector4 colour);
// A box drawn on the node (the mesh and the material above).
void DrawBox(engine::Node& node, const engine::Vector3& size, engine::Vector4 colour);

// The scene's layers.
inline constexpr int kRoadLayer = 11;
inline constexpr int kRigClosedLayer = 12;
inline constexpr int kRigOpenLayer = 13;

}  // namespace scene::kit
