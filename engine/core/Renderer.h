#pragma once

namespace engine {

// Draws a frame, at the end of each engine step; headless runs set none and draw nothing.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void Draw() = 0;
};

}  // namespace engine
