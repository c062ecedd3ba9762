#pragma once
#include <vector>

#include "engine/math/Math.h"

namespace engine::ui {

// Something on the user interface that catches the pointer (an image or a button).
class RaycastTarget {
 public:
  virtual ~RaycastTarget() = default;
  // Whether the target is shown and catches the pointer at this screen point (pixels,
  // origin top left).
  virtual bool CatchesScreenPoint(const Vector2& screenPoint) const = 0;
};

// The user interface's pointer test: the raycast targets register while they are active.
class EventSystem {
 public:
  void Add(const RaycastTarget* target) { targets_.push_back(target); }
  void Remove(const RaycastTarget* target);
  bool IsOverAny(const Vector2& screenPoint) const;

  // Whether the current engine's pointer is over any user-interface element.
  static bool IsPointerOverUI();

 private:
  std::vector<const RaycastTarget*> targets_;
};

}  // namespace engine::ui
