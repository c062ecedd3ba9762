/*
 * Creates a WebGL 2 context on the page's canvas and sizes its drawing surface. Open makes the
 * context current before it builds the object, which then owns it, and calls Fit once; later calls
 * follow changes of layout or pixel ratio.
 */
#include "engine/platform/web/WebCanvas.h"

#include <algorithm>
#include <cmath>

#include <emscripten/html5.h>

namespace engine {

std::unique_ptr<WebCanvas> WebCanvas::Open(std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.antialias = EM_TRUE;
  attributes.preserveDrawingBuffer = EM_TRUE;  // so a test can read the frame shown
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kSelector, &attributes);
  // Handles of created contexts are positive; zero or less means failure.
  if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
    error = "this browser gives the page no WebGL 2";
    return nullptr;
  }
  std::unique_ptr<WebCanvas> canvas(new WebCanvas(static_cast<int>(context)));
  canvas->Fit();
  return canvas;
}

WebCanvas::~WebCanvas() { emscripten_webgl_destroy_context(context_); }

bool WebCanvas::Fit() {
  double cssWidth = 0.0, cssHeight = 0.0;
  emscripten_get_element_css_size(kSelector, &cssWidth, &cssHeight);
  // With a ratio of 3, a canvas 390 CSS pixels wide gets 390 x 2 = 780 surface pixels.
  const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
  const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
  const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
  // Taken from the rounded size, and before the early return, since the CSS size can change while
  // the rounded one stays.
  scaleX_ = cssWidth > 0.0 ? width / cssWidth : 1.0;
  scaleY_ = cssHeight > 0.0 ? height / cssHeight : 1.0;
  if (width == width_ && height == height_) return false;
  width_ = width;
  height_ = height;
  // Setting a canvas's size clears it, so an unchanged size never gets here.
  emscripten_set_canvas_element_size(kSelector, width, height);
  return true;
}

}  // namespace engine
