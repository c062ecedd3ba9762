#pragma once
#include <memory>
#include <string>

struct GLFWwindow;

namespace engine {

// The game's window with a current OpenGL ES 3.0 context, made through EGL first and the
// native context API (GLX) when EGL gives none. The window keeps its size: the engine's
// screen is fixed for a run. Escape closes it. One window at a time; it owns GLFW's
// initialisation.
class GlfwWindow {
 public:
  // Null when no window or context can be made; `error` then says why.
  static std::unique_ptr<GlfwWindow> Open(int width, int height, const std::string& title, std::string& error);
  ~GlfwWindow();
  GlfwWindow(const GlfwWindow&) = delete;
  GlfwWindow& operator=(const GlfwWindow&) = delete;

  GLFWwindow* handle() const { return window_; }
  // The drawing surface in pixels, which may be larger than the window on dense screens.
  int framebufferWidth() const;
  int framebufferHeight() const;
  // How the context was made, for the log: "EGL, OpenGL ES 3.2 Mesa ...".
  const std::string& contextDescription() const { return description_; }
  // The display's refresh rate in Hz, 0 when unknown.
  int refreshRate() const;

  bool ShouldClose() const;
  // True while the window is iconified or has lost the focus: the player is away.
  bool away() const { return iconified_ || unfocused_; }
  void PollEvents();
  // Sleeps until an event comes, at most `seconds`.
  void WaitEvents(double seconds);
  void SwapBuffers();

 private:
  explicit GlfwWindow(GLFWwindow* window, std::string description)
      : window_(window), description_(std::move(description)) {}

  GLFWwindow* window_;
  std::string description_;
  bool iconified_ = false;
  bool unfocused_ = false;
};

}  // namespace engine
