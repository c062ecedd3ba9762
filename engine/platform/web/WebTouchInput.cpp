/*
 * Feeds browser touch and mouse events into one stream of finger events. The callbacks sort each
 * event into a start, move, end or cancel and pass it to Add, which scales the point from CSS to
 * canvas pixels and stores it in the frame queue that Poll hands to the engine. The canvas is held
 * by reference and must outlive this object.
 */
#include "engine/platform/web/WebTouchInput.h"

#include <emscripten/html5.h>

#include "engine/platform/web/WebCanvas.h"

namespace engine {

struct WebTouchCallbacks {
  static TouchFrames::Event TouchEvent(int type) {
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        return TouchFrames::Event::Start;
      case EMSCRIPTEN_EVENT_TOUCHEND:
        return TouchFrames::Event::End;
      case EMSCRIPTEN_EVENT_TOUCHCANCEL:
        return TouchFrames::Event::Cancel;
      // Four touch types are registered, so what is left here is a touchmove.
      default:
        return TouchFrames::Event::Move;
    }
  }

  static EM_BOOL Touch(int type, const EmscriptenTouchEvent* event, void* user) {
    auto& input = *static_cast<WebTouchInput*>(user);
    for (int i = 0; i < event->numTouches; ++i) {
      const EmscriptenTouchPoint& t = event->touches[i];
      // The list also holds fingers that took no part in this event; passing them on would give
      // them a phase that belongs to another finger.
      if (!t.isChanged) continue;
      input.Add(TouchEvent(type), t.identifier, static_cast<double>(t.targetX), static_cast<double>(t.targetY));
    }
    return EM_TRUE;  // no scrolling, zooming or mouse events made of the touch
  }

  static EM_BOOL Mouse(int type, const EmscriptenMouseEvent* event, void* user) {
    auto& input = *static_cast<WebTouchInput*>(user);
    // The button field says which button changed, which means nothing for a move, so moves skip
    // this test.
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const double x = event->targetX, y = event->targetY;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
      input.mouseDown_ = true;
      input.Add(TouchFrames::Event::Start, WebTouchInput::kMouse, x, y);
    } else if (!input.mouseDown_) {
      return EM_FALSE;
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
      input.mouseDown_ = false;
      input.Add(TouchFrames::Event::End, WebTouchInput::kMouse, x, y);
    } else {
      input.Add(TouchFrames::Event::Move, WebTouchInput::kMouse, x, y);
    }
    return EM_TRUE;
  }
};

WebTouchInput::WebTouchInput(const WebCanvas& canvas) : canvas_(canvas) {
  const char* target = WebCanvas::kSelector;
  // The browser keeps this object's address as user data, so the object must stay in place until
  // the destructor clears the callbacks.
  emscripten_set_touchstart_callback(target, this, EM_FALSE, &WebTouchCallbacks::Touch);
  emscripten_set_touchmove_callback(target, this, EM_FALSE, &WebTouchCallbacks::Touch);
  emscripten_set_touchend_callback(target, this, EM_FALSE, &WebTouchCallbacks::Touch);
  emscripten_set_touchcancel_callback(target, this, EM_FALSE, &WebTouchCallbacks::Touch);
  emscripten_set_mousedown_callback(target, this, EM_FALSE, &WebTouchCallbacks::Mouse);
  // Moves and the release are heard on the canvas, whose position targetX/Y are relative
  // to; the canvas fills the page, so a release is on it.
  emscripten_set_mousemove_callback(target, this, EM_FALSE, &WebTouchCallbacks::Mouse);
  emscripten_set_mouseup_callback(target, this, EM_FALSE, &WebTouchCallbacks::Mouse);
}

WebTouchInput::~WebTouchInput() {
  const char* target = WebCanvas::kSelector;
  emscripten_set_touchstart_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchmove_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchend_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchcancel_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_mousedown_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_mousemove_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_mouseup_callback(target, nullptr, EM_FALSE, nullptr);
}

// With a scale of 2, the CSS point (100, 50) becomes (200, 100). The scale is read for each event,
// so a resized canvas counts from the next event on.
void WebTouchInput::Add(TouchFrames::Event event, long long identifier, double cssX, double cssY) {
  touched_ = true;
  frames_.Add(event, identifier,
              Vector2(static_cast<float>(cssX * canvas_.scaleX()), static_cast<float>(cssY * canvas_.scaleY())));
}

}  // namespace engine
