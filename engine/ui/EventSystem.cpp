#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"

namespace engine::ui {
namespace {

int Depth(const Node* node) {
  int depth = 0;
  for (const Node* n = node; n; n = n->parent()) ++depth;
  return depth;
}

// Whether b is drawn above a: later in depth-first order. An ancestor comes first, so a
// child is above its parent; a target without a node is below every target with one.
//
// The order is that of the nodes' paths of sibling indices from the top of the scene,
// compared element by element. Both nodes are raised to the same depth, then walked up
// together: the topmost pair of ancestors whose sibling indices differ decides. When none
// differ, one node lies on the other's path and the deeper one comes later.
bool IsAbove(const RaycastTarget* a, const RaycastTarget* b) {
  const Node* na = a->raycastNode();
  const Node* nb = b->raycastNode();
  if (!na || !nb) return nb || !na;
  const int da = Depth(na);
  const int db = Depth(nb);
  for (int d = da; d > db; --d) na = na->parent();
  for (int d = db; d > da; --d) nb = nb->parent();
  int order = 0;  // > 0: b's path is later
  for (; na && nb; na = na->parent(), nb = nb->parent()) {
    const std::size_t ia = na->siblingIndex();
    const std::size_t ib = nb->siblingIndex();
    if (ia != ib) order = ib > ia ? 1 : -1;
  }
  if (order != 0) return order > 0;
  return db >= da;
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

EventSystem& EventSystem::Current() { return Engine::Current().Service<EventSystem>(); }

bool EventSystem::IsOverUI(const Vector2& screenPoint) { return Current().IsOverAny(screenPoint); }

}  // namespace engine::ui
