#pragma once
#include <memory>
#include <string>

namespace engine {

// The page's canvas (#canvas) with a current WebGL 2 context. The page lays the canvas
// out (the whole screen less the safe area, in portrait); the drawing surface follows its
// size in device pixels, so that it is sharp on dense screens, up to kMaxPixelRatio surface
// pixels a CSS pixel: past two (on screens of three) the picture, drawn with multisampled
// edges, looks the same at arm's length, while the pixels to fill grow by 2.25 times and the
// frame rate of a phone that fills them slowly falls with them.
class WebCanvas {
 public:
  // Null when the browser gives no WebGL 2 context; `error` then says so.
  static std::unique_ptr<WebCanvas> Open(std::string& error);
  ~WebCanvas();
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  // Sets the drawing surface to the canvas's laid-out size times the device pixel ratio
  // (at most kMaxPixelRatio); true when that changed the surface.
  bool Fit();
  int width() const { return width_; }
  int height() const { return height_; }
  // Device pixels per laid-out (CSS) pixel of the surface: touch points are laid-out pixels.
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }

  static constexpr const char* kSelector = "#canvas";
  static constexpr double kMaxPixelRatio = 2.0;

 private:
  explicit WebCanvas(int context) : context_(context) {}
  int context_;
  int width_ = 0, height_ = 0;
  double scaleX_ = 1.0, scaleY_ = 1.0;
};

}  // namespace engine
