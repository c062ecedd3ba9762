#pragma once
#include "engine/input/Input.h"
#include "engine/platform/TouchFrames.h"

namespace engine {

class WebCanvas;

// Touches and the mouse on the page's canvas, as the engine's touches in canvas pixels.
// Every finger on the canvas is passed on with its phase; the mouse's left button is one
// more finger. Touch events are taken from the page (their default is prevented), so the
// browser neither scrolls, zooms nor sends the mouse events it would make of a tap.
class WebTouchInput : public InputSource {
 public:
  explicit WebTouchInput(const WebCanvas& canvas);
  ~WebTouchInput() override;
  WebTouchInput(const WebTouchInput&) = delete;
  WebTouchInput& operator=(const WebTouchInput&) = delete;

  void Poll(Input& input) override { frames_.Poll(input); }
  // True from the first touch or click on (browsers start sound only after one).
  bool touched() const { return touched_; }

  void Add(TouchFrames::Event event, long long identifier, double cssX, double cssY);

  static constexpr long long kMouse = -1;

 private:
  const WebCanvas& canvas_;
  TouchFrames frames_;
  bool touched_ = false;
  bool mouseDown_ = false;

  friend struct WebTouchCallbacks;
};

}  // namespace engine
