#include "engine/platform/window/GlfwInputSource.h"

#include "engine/platform/window/Glfw.h"
#include "engine/platform/window/GlfwWindow.h"

namespace engine {

// The window is one made by GlfwWindow::Open, which keeps the cursor as its events report
// it: reading it here asks the display server nothing.
void GlfwInputSource::Poll(Input& input) {
  const auto* window = static_cast<const GlfwWindow*>(glfwGetWindowUserPointer(window_));
  const Vector2 cursor = window ? Vector2(static_cast<float>(window->cursorX()), static_cast<float>(window->cursorY()))
                                : Vector2(0.0f);

  const bool down = glfwGetMouseButton(window_, GLFW_MOUSE_BUTTON_LEFT) == GLFW_PRESS;
  std::vector<Touch> touches;
  if (auto touch = finger_.Sample(down, cursor)) touches.push_back(*touch);
  input.SetTouches(std::move(touches));
}

}  // namespace engine
