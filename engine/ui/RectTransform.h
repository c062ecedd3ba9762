#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {
class Camera;
}

namespace engine::ui {

// The rectangle of a user-interface node, laid out inside its parent rectangle: the
// nearest RectTransform up the hierarchy (none for the canvas).
//
// Coordinates are those of a typical UI system: x right, y UP. The anchors (anchorMin,
// anchorMax) are fractions of the parent rectangle from its bottom-left corner; equal
// anchors pin a point, different anchors stretch. The pivot is a fraction of this
// rectangle from its bottom-left corner. anchoredPosition is the pivot's offset from the
// anchor reference point (the anchors blended by the pivot); sizeDelta is what the
// rectangle adds to the anchors' span, so size = parentSize * (anchorMax - anchorMin) +
// sizeDelta.
//
// The node's local position is the truth for where the rectangle sits: it holds the pivot
// in the parent's local space (origin at the parent's pivot), and anchoredPosition is read
// from and written to it. Moving the node moves the rectangle; changing the anchors, pivot
// or size keeps anchoredPosition and sizeDelta and re-places the children. The node's
// rotation and scale apply to the rectangle as to anything else on the node.
class RectTransform : public Component {
 public:
  RectTransform() = default;

  const Vector2& anchorMin() const { return anchorMin_; }
  const Vector2& anchorMax() const { return anchorMax_; }
  const Vector2& pivot() const { return pivot_; }
  const Vector2& sizeDelta() const { return sizeDelta_; }
  void SetAnchors(const Vector2& min, const Vector2& max);
  void SetPivot(const Vector2& pivot);
  void SetSizeDelta(const Vector2& sizeDelta);

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(const Vector2& position);

  // The nearest RectTransform above this node, or null.
  RectTransform* parentRect() const;
  // This rectangle in the node's own local space: the pivot at the origin.
  Rect rect() const;
  // Corners in the order bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;
  // The bounds of the corners in the parent rectangle's local space (the direct parent's
  // space, or world space, when there is no parent rectangle).
  Rect rectInParent() const;
  // The bounds of the corners in canvas units: the canvas's local space, origin at the
  // canvas centre, y up.
  Rect canvasRect() const;
  // The bounds of the corners on the screen: pixels, origin top left, y down, so min is
  // the top-left corner.
  Rect screenRect() const;
  bool ContainsScreenPoint(const Vector2& screenPoint) const;

 protected:
  // For the canvas, whose size is set before it has a node.
  explicit RectTransform(const Vector2& sizeDelta) : sizeDelta_(sizeDelta) {}

 private:
  Rect RectWithin(const Vector2& parentSize) const;
  Vector2 AnchorReference(const Rect& parentRect) const;
  // The parent rectangle is looked up once by the caller (parentRect()) and handed on.
  static Rect RectOf(const RectTransform* parent);
  Vector3 PivotInParentRect(const RectTransform* parent) const;
  void SetPivotInParentRect(const RectTransform* parent, const Vector2& xy);
  template <class Change>
  void ChangeLayout(Change change);
  void RelayoutChildren(const Rect& before, const Rect& after);

  Vector2 anchorMin_{0.5f};
  Vector2 anchorMax_{0.5f};
  Vector2 pivot_{0.5f};
  Vector2 sizeDelta_{100.0f};
};

// A screen point (pixels, origin top left) as a point in the rectangle's local space
// (pivot at the origin, y up): where the line through the screen point meets the
// rectangle's plane. False when it does not meet it (a rectangle turned edge-on, or
// scaled to nothing). The UI is drawn over the scene, so no camera takes part.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint, Vector2& local);
// With a camera: where the camera's ray through the screen point meets the rectangle's
// plane (a rectangle placed in the world). False when the ray runs along the plane or
// points away from it. A null camera is the form above.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint, const Camera* camera,
                                        Vector2& local);
// The same point in world space.
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint, Vector3& world);
bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint);

// User-interface world space is screen pixels with y up (the canvas places itself so);
// these turn between it and screen points (y down).
Vector2 UIWorldToScreenPoint(const Vector3& world);
Vector3 ScreenPointToUIWorld(const Vector2& screenPoint);

}  // namespace engine::ui
