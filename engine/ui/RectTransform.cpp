/*
 * Computes a rectangle from its anchors, pivot and size delta against the parent rectangle, and
 * converts points between screen, world and local space. No result is stored: rect() climbs the
 * parents at each call, and the anchored position is worked out from the node's local position.
 * Setters therefore go through ChangeLayout, which saves that position, applies the change, writes
 * it back and then re-places the children. Pointer tests cast a line onto the rectangle's plane
 * and compare the hit with rect().
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {

// The nearest rectangles below a node: children with a RectTransform, and the nearest
// ones below children without one.
void CollectChildRects(const Node& node, std::vector<RectTransform*>& out) {
  for (std::size_t i = 0; i < node.childCount(); ++i) {
    const Node& child = node.child(i);
    if (!child.IsAlive()) continue;
    // The descent stops at a rectangle, because RelayoutChildren goes below it itself when its
    // shape changes.
    if (auto* rect = child.GetComponent<RectTransform>()) {
      out.push_back(rect);
    } else {
      CollectChildRects(child, out);
    }
  }
}

Matrix4 ParentToWorld(const Node& node) {
  const Node* parent = node.parent();
  return parent ? parent->localToWorldMatrix() : Matrix4(1.0f);
}

}  // namespace

// The anchored position must be read before the change, since it is measured from an anchor
// reference that the change may move. In a parent spanning x -100 to 100, a pivot at 10 with both
// anchors at 0.5 has anchored x 10; with the anchors moved to 0 the reference becomes -100 and the
// pivot goes to -90.
template <class Change>
void RectTransform::ChangeLayout(Change change) {
  const Vector2 position = anchoredPosition();
  const Rect before = rect();
  change();
  SetAnchoredPosition(position);
  const Rect after = rect();
  if (!(before == after)) RelayoutChildren(before, after);
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
  ChangeLayout([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}

void RectTransform::SetPivot(const Vector2& pivot) {
  ChangeLayout([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(const Vector2& sizeDelta) {
  ChangeLayout([&] { sizeDelta_ = sizeDelta; });
}

Vector2 RectTransform::anchoredPosition() const {
  const RectTransform* parent = parentRect();
  return Vector2(PivotInParentRect(parent)) - AnchorReference(RectOf(parent));
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
  const RectTransform* parent = parentRect();
  SetPivotInParentRect(parent, AnchorReference(RectOf(parent)) + position);
}

// The search starts at the parent node, so the rectangle cannot find itself.
RectTransform* RectTransform::parentRect() const {
  const Node* parent = node().parent();
  return parent ? parent->GetComponentInParent<RectTransform>() : nullptr;
}

// Without a parent rectangle the parent size is zero, so the anchors add nothing and the size is
// sizeDelta.
Rect RectTransform::rect() const { return RectWithin(RectOf(parentRect()).size); }

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  const Vector2 lo = r.min;
  const Vector2 hi = r.max();
  return {Vector3(lo.x, lo.y, 0.0f), Vector3(lo.x, hi.y, 0.0f), Vector3(hi.x, hi.y, 0.0f), Vector3(hi.x, lo.y, 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  std::array<Vector3, 4> corners = GetLocalCorners();
  for (Vector3& c : corners) c = node().TransformPoint(c);
  return corners;
}

Rect RectTransform::rectInParent() const {
  std::array<Vector3, 4> corners = GetWorldCorners();
  const RectTransform* parent = parentRect();
  const Matrix4 toParent = parent ? parent->node().worldToLocalMatrix() : glm::inverse(ParentToWorld(node()));
  for (Vector3& c : corners) c = Vector3(toParent * Vector4(c, 1.0f));
  return Rect::Bounds(corners);
}

Rect RectTransform::canvasRect() const {
  std::array<Vector3, 4> corners = GetWorldCorners();
  if (const Canvas* canvas = node().GetComponentInParent<Canvas>()) {
    for (Vector3& c : corners) c = canvas->node().InverseTransformPoint(c);
  }
  return Rect::Bounds(corners);
}

Rect RectTransform::screenRect() const {
  std::array<Vector2, 4> points;
  const std::array<Vector3, 4> corners = GetWorldCorners();
  for (std::size_t i = 0; i < corners.size(); ++i) points[i] = UIWorldToScreenPoint(corners[i]);
  return Rect::Bounds(points);
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) const {
  Vector2 local;
  return ScreenPointToLocalPointInRectangle(*this, screenPoint, local) && rect().Contains(local);
}

// With a parent 200 wide, anchors 0.25 and 0.75 and a sizeDelta of 20, the width is 200 * 0.5 + 20
// = 120; a pivot of 0.5 puts the low edge at -60.
Rect RectTransform::RectWithin(const Vector2& parentSize) const {
  const Vector2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
  return Rect{-pivot_ * size, size};
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
  return parentRect.min + parentRect.size * glm::mix(anchorMin_, anchorMax_, pivot_);
}

Rect RectTransform::RectOf(const RectTransform* parent) { return parent ? parent->rect() : Rect{}; }

Vector3 RectTransform::PivotInParentRect(const RectTransform* parent) const {
  const Vector3& local = node().localPosition();
  // Directly under the parent rectangle's node, the local position is already in its space.
  // Otherwise nodes without a rectangle lie between, and their transforms are applied by going
  // through world space.
  if (!parent || node().parent() == &parent->node()) return local;
  const Matrix4 toParentRect = parent->node().worldToLocalMatrix() * ParentToWorld(node());
  return Vector3(toParentRect * Vector4(local, 1.0f));
}

void RectTransform::SetPivotInParentRect(const RectTransform* parent, const Vector2& xy) {
  // Read first to keep the depth: x and y are replaced, z stays as it was in the parent
  // rectangle's space.
  Vector3 target = PivotInParentRect(parent);
  target.x = xy.x;
  target.y = xy.y;
  if (!parent || node().parent() == &parent->node()) {
    node().SetLocalPosition(target);
    return;
  }
  const Matrix4 fromParentRect = glm::inverse(ParentToWorld(node())) * parent->node().localToWorldMatrix();
  node().SetLocalPosition(Vector3(fromParentRect * Vector4(target, 1.0f)));
}

// The children keep their anchored positions against this rectangle's new shape.
void RectTransform::RelayoutChildren(const Rect& before, const Rect& after) {
  std::vector<RectTransform*> children;
  CollectChildRects(node(), children);
  for (RectTransform* child : children) {
    const RectTransform* parent = child->parentRect();
    const Vector2 position = Vector2(child->PivotInParentRect(parent)) - child->AnchorReference(before);
    const Rect childBefore = child->RectWithin(before.size);
    child->SetPivotInParentRect(parent, child->AnchorReference(after) + position);
    const Rect childAfter = child->RectWithin(after.size);
    // A child with equal anchors keeps its size, so the walk ends there: its own children are
    // placed relative to its pivot and move with it.
    if (!(childBefore == childAfter)) child->RelayoutChildren(childBefore, childAfter);
  }
}

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint, Vector3& world) {
  const Node& node = rect.node();
  const Vector3 normal = node.forward();
  const Vector3 origin = ScreenPointToUIWorld(screenPoint);
  const Vector3 direction(0.0f, 0.0f, 1.0f);
  const float facing = glm::dot(normal, direction);
  if (std::fabs(facing) < 1e-6f) return false;
  // Solves for the point on the line whose offset from the node is perpendicular to the normal. A
  // negative t is accepted, so a rectangle on either side of z = 0 is hit.
  const float t = glm::dot(node.position() - origin, normal) / facing;
  world = origin + direction * t;
  return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint, Vector2& local) {
  const Matrix4& toWorld = rect.node().localToWorldMatrix();
  // Tested before the inverse transform below, which a matrix scaled to nothing does not have. On
  // failure local is left untouched.
  if (std::fabs(glm::determinant(toWorld)) < 1e-12f) return false;
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, world)) return false;
  local = Vector2(rect.node().InverseTransformPoint(world));
  return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint, const Camera* camera,
                                        Vector2& local) {
  if (!camera) return ScreenPointToLocalPointInRectangle(rect, screenPoint, local);
  const Ray ray = camera->ScreenPointToRay(screenPoint);
  const Node& node = rect.node();
  const Vector3 normal = node.forward();
  const float facing = glm::dot(normal, ray.direction);
  if (std::fabs(facing) < 1e-6f) return false;
  const float distance = glm::dot(node.position() - ray.origin, normal) / facing;
  // Unlike the form without a camera, a plane behind the ray's origin counts as a miss.
  if (distance < 0.0f) return false;
  local = Vector2(node.InverseTransformPoint(ray.GetPoint(distance)));
  return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint) {
  return rect.ContainsScreenPoint(screenPoint);
}

// On a screen 960 pixels high, world y 900 becomes screen y 60; z is dropped.
Vector2 UIWorldToScreenPoint(const Vector3& world) {
  return Vector2(world.x, static_cast<float>(Screen::height()) - world.y);
}

Vector3 ScreenPointToUIWorld(const Vector2& screenPoint) {
  return Vector3(screenPoint.x, static_cast<float>(Screen::height()) - screenPoint.y, 0.0f);
}

}  // namespace engine::ui
