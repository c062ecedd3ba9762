#include "engine/platform/window/GlfwInputSource.h"

#include "engine/platform/window/Glfw.h"

namespace engine {

void GlfwInputSource::Poll(Input& input) {
  double x = 0.0, y = 0.0;
  glfwGetCursorPos(window_, &x, &y);
  int windowW = 0, windowH = 0, pixelsW = 0, pixelsH = 0;
  glfwGetWindowSize(window_, &windowW, &windowH);
  glfwGetFramebufferSize(window_, &pixelsW, &pixelsH);
  const double sx = windowW > 0 ? static_cast<double>(pixelsW) / windowW : 1.0;
  const double sy = windowH > 0 ? static_cast<double>(pixelsH) / windowH : 1.0;
  const Vector2 cursor(static_cast<float>(x * sx), static_cast<float>(y * sy));
  input.SetPointer(cursor);

  const bool down = glfwGetMouseButton(window_, GLFW_MOUSE_BUTTON_LEFT) == GLFW_PRESS;
  std::vector<Touch> touches;
  if (auto touch = finger_.Sample(down, cursor)) touches.push_back(*touch);
  input.SetTouches(std::move(touches));
}

}  // namespace engine
