#pragma once
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/math/Math.h"

namespace engine {
class Node;
}

namespace engine::ui {

// Something on the user interface that catches the pointer (an image or a button).
class RaycastTarget {
 public:
  virtual ~RaycastTarget() = default;
  // Whether the target is shown and catches the pointer at this screen point (pixels,
  // origin top left).
  virtual bool CatchesScreenPoint(const Vector2& screenPoint) const = 0;
  // The node the target sits on, which decides what is drawn on top (later in the
  // hierarchy is nearer); null for a target outside the scene.
  virtual const Node* raycastNode() const { return nullptr; }
};

// The user interface's pointer test: the raycast targets register while they are active.
// An engine service.
class EventSystem : public EngineService {
 public:
  EventSystem() = default;
  explicit EventSystem(Engine&) {}
  // The current engine's.
  static EventSystem& Current();

  void Add(const RaycastTarget* target) { targets_.push_back(target); }
  void Remove(const RaycastTarget* target);
  bool IsOverAny(const Vector2& screenPoint) const;
  // The target drawn on top among those catching the point: the one latest in hierarchy
  // order (a child is above its parent, a later sibling above an earlier one); among
  // targets without a node, the one registered last. Null when none catches the point.
  const RaycastTarget* TopmostAt(const Vector2& screenPoint) const;

  // Whether a screen point is over any user-interface element of the current engine.
  static bool IsOverUI(const Vector2& screenPoint);

 private:
  std::vector<const RaycastTarget*> targets_;
};

}  // namespace engine::ui
