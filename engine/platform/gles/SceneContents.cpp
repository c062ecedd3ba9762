/*
 * Walks the node trees of the active scene and then the persistent one, sorting the live, enabled
 * components into lists by type. Gather visits a node before its children, so each list keeps
 * hierarchy order. The lists hold plain pointers that own nothing, so they are good only while the
 * components exist.
 */
#include "engine/platform/gles/SceneContents.h"

#include "engine/core/SceneManager.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Trail.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RichTextLabel.h"

namespace engine {
namespace {

void Gather(const Node& node, SceneContents& out) {
  if (!node.IsAlive() || !node.activeSelf()) return;
  // The canvas search runs over all components before any is gathered, so a mesh listed ahead of
  // the canvas on the same node is left out too.
  for (std::size_t i = 0; i < node.componentCount(); ++i) {
    const Component& c = node.component(i);
    if (!c.IsAlive() || !c.isActiveAndEnabled()) continue;
    if (const auto* canvas = dynamic_cast<const ui::Canvas*>(&c)) {
      out.canvases.push_back(canvas);
      // Leaving here skips the children as well, so a canvas nested below this one gets no entry
      // of its own.
      return;
    }
  }
  for (std::size_t i = 0; i < node.componentCount(); ++i) {
    const Component& c = node.component(i);
    if (!c.IsAlive() || !c.isActiveAndEnabled()) continue;
    if (const auto* mesh = dynamic_cast<const MeshRenderer*>(&c)) out.meshes.push_back(mesh);
    if (const auto* label = dynamic_cast<const ui::RichTextLabel*>(&c)) out.worldTexts.push_back(label);
    if (const auto* effect = dynamic_cast<const ParticleEffect*>(&c); effect && !effect->isStopped()) {
      out.effects.push_back(effect);
    }
    if (const auto* trail = dynamic_cast<const Trail*>(&c)) out.trails.push_back(trail);
  }
  for (std::size_t i = 0; i < node.childCount(); ++i) Gather(node.child(i), out);
}

}  // namespace

SceneContents GatherScene(const SceneManager& scenes) {
  SceneContents out;
  // There may be no active scene; the persistent one is still gathered.
  if (const Scene* active = scenes.activeScene()) {
    for (std::size_t i = 0; i < active->rootCount(); ++i) Gather(active->root(i), out);
  }
  const Scene& persistent = scenes.persistentScene();
  for (std::size_t i = 0; i < persistent.rootCount(); ++i) Gather(persistent.root(i), out);
  return out;
}

}  // namespace engine
