#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/window/WindowFit.h"

struct GLFWwindow;

namespace engine {

// The game's window with a current OpenGL ES 3.0 context, made through EGL first and the
// native context API (GLX) when EGL gives none. The player may resize it (down to the
// smallest window, or to the size it opened at when that is smaller); its framebuffer size
// follows at the next PollEvents. Escape closes it. One window at a time; it owns GLFW's
// initialisation.
class GlfwWindow {
 public:
  // Null when no window or context can be made; `error` then says why.
  static std::unique_ptr<GlfwWindow> Open(int width, int height, const std::string& title, std::string& error);
  // Opens at the portrait size that fits the primary display's work area (FitPortraitWindow).
  static std::unique_ptr<GlfwWindow> OpenFitted(const std::string& title, std::string& error);
  ~GlfwWindow();
  GlfwWindow(const GlfwWindow&) = delete;
  GlfwWindow& operator=(const GlfwWindow&) = delete;

  GLFWwindow* handle() const { return window_; }
  // The drawing surface in pixels, which may be larger than the window on dense screens.
  int framebufferWidth() const { return framebufferWidth_; }
  int framebufferHeight() const { return framebufferHeight_; }
  // The cursor in framebuffer pixels (origin top left, y down), as of the last PollEvents.
  double cursorX() const;
  double cursorY() const;
  // How the context was made, for the log: "EGL, OpenGL ES 3.2 Mesa ...".
  const std::string& contextDescription() const { return description_; }
  // The display's refresh rate in Hz, 0 when unknown.
  int refreshRate() const;
  // The work area the window was fitted to (OpenFitted), none when its size was given.
  const std::optional<WindowSize>& fittedTo() const { return fittedTo_; }

  bool ShouldClose() const;
  // True while the window is iconified or has lost the focus: the player is away.
  bool away() const { return iconified_ || unfocused_; }
  void PollEvents();
  // Sleeps until an event comes, at most `seconds`.
  void WaitEvents(double seconds);
  void SwapBuffers();
  void SetTitle(const std::string& title);

 private:
  explicit GlfwWindow(GLFWwindow* window, std::string description)
      : window_(window), description_(std::move(description)) {}
  // At `size`, or fitted to the work area when none is given.
  static std::unique_ptr<GlfwWindow> Make(std::optional<WindowSize> size, const std::string& title, std::string& error);

  // Asking X for the cursor or a size is a round trip to the display server each time (a
  // millisecond under a busy virtual display): the window keeps them as its events report
  // them instead, read once when it opens.
  void Follow();

  GLFWwindow* window_;
  std::string description_;
  std::optional<WindowSize> fittedTo_;
  bool iconified_ = false;
  bool unfocused_ = false;
  double cursorX_ = 0.0, cursorY_ = 0.0;  // in window coordinates
  int width_ = 0, height_ = 0;
  int framebufferWidth_ = 0, framebufferHeight_ = 0;
};

}  // namespace engine
