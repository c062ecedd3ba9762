#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"

namespace engine::ui {
namespace {

// Sibling indices from the top of the scene down to the node.
std::vector<std::size_t> HierarchyPath(const Node* node) {
  std::vector<std::size_t> path;
  for (const Node* n = node; n; n = n->parent()) path.push_back(n->siblingIndex());
  std::reverse(path.begin(), path.end());
  return path;
}

// Whether b is drawn above a: later in depth-first order. An ancestor comes first, so a
// child is above its parent; a target without a node is below every target with one.
bool IsAbove(const RaycastTarget* a, const RaycastTarget* b) {
  const Node* na = a->raycastNode();
  const Node* nb = b->raycastNode();
  if (!na || !nb) return nb || !na;
  const std::vector<std::size_t> pa = HierarchyPath(na);
  const std::vector<std::size_t> pb = HierarchyPath(nb);
  return !std::lexicographical_compare(pb.begin(), pb.end(), pa.begin(), pa.end());
}

}  // namespace

void EventSystem::Remove(const RaycastTarget* target) {
  auto it = std::find(targets_.rbegin(), targets_.rend(), target);
  if (it != targets_.rend()) targets_.erase(std::next(it).base());
}

bool EventSystem::IsOverAny(const Vector2& screenPoint) const {
  return std::any_of(targets_.begin(), targets_.end(),
                     [&](const RaycastTarget* t) { return t->CatchesScreenPoint(screenPoint); });
}

const RaycastTarget* EventSystem::TopmostAt(const Vector2& screenPoint) const {
  const RaycastTarget* top = nullptr;
  for (const RaycastTarget* t : targets_) {
    if (!t->CatchesScreenPoint(screenPoint)) continue;
    if (!top || IsAbove(top, t)) top = t;
  }
  return top;
}

bool EventSystem::IsPointerOverUI() {
  Engine& e = Engine::Current();
  return e.eventSystem().IsOverAny(e.input().pointer());
}

}  // namespace engine::ui
