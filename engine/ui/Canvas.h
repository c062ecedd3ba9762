#pragma once
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// The root of a screen-space user interface, drawn over the scene. It is itself the root
// RectTransform (do not add another one to its node), and its node must be a scene root.
//
// Scaling: "scale with screen size" against a reference resolution (1080 x 1920, portrait),
// matching width and height half and half: scaleFactor = 2^lerp(log2(W / refW),
// log2(H / refH), match), which at match 0.5 is sqrt(W * H / (refW * refH)); or, in the
// Expand mode, the scale of the tighter side, min(W / refW, H / refH), so that the whole
// reference rectangle is on every screen and the canvas grows along the other side. One
// canvas unit is scaleFactor pixels, and the canvas measures W / scaleFactor by H /
// scaleFactor units, so a 540 x 960 screen shows the reference 1080 x 1920 units at 0.5.
//
// Placement: the canvas node sits at (W / 2, H / 2, 0) with scale scaleFactor, so that
// user-interface world space is screen pixels with the origin at the BOTTOM left and y
// UP; a screen point (origin top left, y down) (sx, sy) is the world point (sx, H - sy).
class Canvas : public RectTransform {
 public:
  // Refreshes before the components that read rectangles in the same frame.
  static constexpr int kExecutionOrder = -1000;
  static constexpr float kReferenceWidth = 1080.0f;
  static constexpr float kReferenceHeight = 1920.0f;

  enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

  Canvas();

  void SetReferenceResolution(const Vector2& resolution);
  // 0 matches the width, 1 the height.
  void SetMatchWidthOrHeight(float match);
  void SetScreenMatchMode(ScreenMatchMode mode);
  float scaleFactor() const { return scaleFactor_; }

  // Takes the screen's size again: scale, size (children keep their anchored positions)
  // and placement. Runs at creation and whenever the screen size changes.
  void Refresh();

  static float ScaleFor(const Vector2& screen, const Vector2& reference, float match);
  static float ScaleFor(const Vector2& screen, const Vector2& reference, ScreenMatchMode mode, float match);

 protected:
  void OnCreate() override { Refresh(); }
  void OnUpdate() override;

 private:
  static Vector2 ScreenSize();

  Vector2 referenceResolution_{kReferenceWidth, kReferenceHeight};
  float match_ = 0.5f;
  ScreenMatchMode mode_ = ScreenMatchMode::MatchWidthOrHeight;
  float scaleFactor_ = 1.0f;
  Vector2 screen_{0.0f};
};

}  // namespace engine::ui
