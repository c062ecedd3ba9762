/*
 * Turns each room prop of the art into a child node that shows its mesh and shares its material,
 * with the layer set on root and children alike.
 */
#include "scene/Backdrop.h"

#include "engine/render/MeshRenderer.h"
#include "scene/Layers.h"

namespace scene {

void BuildBackdrop(engine::Scene& scene, const SceneArt& art) {
  engine::Node& room = scene.CreateRoot("Boiler Room");
  room.SetLayer(layers::kBackdrop);
  for (const SceneArt::Prop& prop : art.room) {
    engine::Node& node = room.CreateChild(prop.name);
    node.SetLayer(layers::kBackdrop);
    auto& renderer = node.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(prop.mesh);
    renderer.SetSharedMaterial(prop.material);
  }
}

}  // namespace scene
