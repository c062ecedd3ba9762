#pragma once
#include <vector>

namespace engine {

class MeshRenderer;
class ParticleEffect;
class SceneManager;
class Trail;
namespace ui {
class Canvas;
class RichTextLabel;
}  // namespace ui

// What a frame draws, gathered from the active and the persistent scene in hierarchy
// order: the active mesh renderers (skinned ones included), particle effects that have not
// stopped, trails and texts in the world, and the active canvases. Nothing under a canvas
// counts as part of the world.
struct SceneContents {
  std::vector<const MeshRenderer*> meshes;
  std::vector<const ParticleEffect*> effects;
  std::vector<const Trail*> trails;
  std::vector<const ui::RichTextLabel*> worldTexts;
  std::vector<const ui::Canvas*> canvases;
};

SceneContents GatherScene(const SceneManager& scenes);

}  // namespace engine
