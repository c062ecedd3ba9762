#pragma once
#include "engine/input/Input.h"
#include "engine/platform/PointerFinger.h"

struct GLFWwindow;

namespace engine {

// The window's left mouse button and cursor as finger 0, in framebuffer pixels (origin
// top left, y down): window coordinates are scaled when the framebuffer is larger.
class GlfwInputSource : public InputSource {
 public:
  explicit GlfwInputSource(GLFWwindow* window) : window_(window) {}
  void Poll(Input& input) override;

 private:
  GLFWwindow* window_;
  PointerFinger finger_;
};

}  // namespace engine
