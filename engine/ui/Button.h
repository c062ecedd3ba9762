#pragma once
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

// The callbacks bound to a button's press, called in the order added. A call runs the
// listeners where they are stored, without a copy: a listener may bind or drop listeners
// meanwhile, and the listeners it drops stay stored (uncounted) until the outermost call
// ends.
class ClickEvent {
 public:
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners();
  std::size_t listenerCount() const { return listeners_.size() - dropped_; }
  // Calls every listener bound when the call began.
  void Invoke();

 private:
  // A deque, so that binding during a call moves no listener, the running one included.
  std::deque<std::function<void()>> listeners_;
  // The leading listeners dropped during a call.
  std::size_t dropped_ = 0;
  int calls_ = 0;  // calls under way, nested ones included
};

// A pressable control over its node's RectTransform. While active it is registered with
// the engine's event system and catches the pointer inside its rectangle (whether
// interactable or not, as a shown button covers what is under it). A finger that goes
// down and up on it presses it (see ClickDispatcher); Press() does the same from code.
class Button : public Component, public RaycastTarget {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  ClickEvent& onClick() { return onClick_; }

  // Calls the bound callbacks when the button is interactable and active; returns
  // whether it did.
  bool Press();
  // Whether the screen point (pixels, origin top left) is inside the button's rectangle.
  bool HitTest(const Vector2& screenPoint) const;

  bool CatchesScreenPoint(const Vector2& screenPoint) const override { return HitTest(screenPoint); }
  const Node* raycastNode() const override { return &node(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  ClickEvent onClick_;
  bool interactable_ = true;
  bool registered_ = false;
};

}  // namespace engine::ui
