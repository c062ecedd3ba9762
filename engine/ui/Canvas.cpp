/*
 * Fits the root rectangle to the screen: one scale is worked out from the screen and reference
 * sizes, and the rectangle's size and the node's scale and position follow from it. Setters
 * refresh at once; otherwise each update compares the stored screen size with the current one.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/math/Trig.h"

namespace engine::ui {

// The base is built before the members, so their default values are passed to it as constants.
Canvas::Canvas()
    : RectTransform(ScreenSize() / ScaleFor(ScreenSize(), Vector2(kReferenceWidth, kReferenceHeight), 0.5f)) {
  screen_ = ScreenSize();
  scaleFactor_ = ScaleFor(screen_, referenceResolution_, mode_, match_);
}

void Canvas::SetReferenceResolution(const Vector2& resolution) {
  referenceResolution_ = resolution;
  Refresh();
}

void Canvas::SetMatchWidthOrHeight(float match) {
  match_ = match;
  Refresh();
}

void Canvas::SetScreenMatchMode(ScreenMatchMode mode) {
  mode_ = mode;
  Refresh();
}

void Canvas::Refresh() {
  screen_ = ScreenSize();
  scaleFactor_ = ScaleFor(screen_, referenceResolution_, mode_, match_);
  SetSizeDelta(screen_ / scaleFactor_);
  node().SetLocalRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
  node().SetLocalScale(Vector3(scaleFactor_));
  node().SetLocalPosition(Vector3(screen_ * 0.5f, 0.0f));
}

void Canvas::OnUpdate() {
  if (ScreenSize() != screen_) Refresh();
}

float Canvas::ScaleFor(const Vector2& screen, const Vector2& reference, float match) {
  // Logarithms let opposite ratios cancel: a screen twice as wide and half as high gives 1 and -1,
  // so match 0.5 yields scale 1, where a plain average would give 1.25.
  const float logWidth = math::Log2(screen.x / reference.x);
  const float logHeight = math::Log2(screen.y / reference.y);
  return math::Exp2(logWidth + (logHeight - logWidth) * match);
}

float Canvas::ScaleFor(const Vector2& screen, const Vector2& reference, ScreenMatchMode mode, float match) {
  if (mode == ScreenMatchMode::Expand) return std::min(screen.x / reference.x, screen.y / reference.y);
  return ScaleFor(screen, reference, match);
}

Vector2 Canvas::ScreenSize() {
  return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

}  // namespace engine::ui
