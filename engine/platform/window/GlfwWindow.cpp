/*
 * Opens a GLFW window with an OpenGL ES 3.0 context and mirrors its state in plain fields. Open
 * and OpenFitted both go through Make, which starts GLFW, tries EGL and then the native API, and
 * registers the callbacks. From then on the callbacks, run while events are polled or waited for,
 * write the cursor, sizes, focus and iconified state that the getters read. The destructor ends
 * GLFW itself, so a second window could not outlive the first.
 */
#include "engine/platform/window/GlfwWindow.h"

#include <algorithm>

#include "engine/platform/window/Glfw.h"

namespace engine {
namespace {

// GLFW calls report failure only as null or false; the reason arrives through the error callback
// and is kept here until Make builds its message.
std::string lastGlfwError;

// The text is copied because GLFW does not keep its description string alive for the callback's
// user.
void KeepError(int, const char* description) { lastGlfwError = description ? description : "unknown GLFW error"; }

// Escape closes the window, as its close button does.
void CloseOnEscape(GLFWwindow* window, int key, int, int action, int) {
  // Only raises the close flag: the window stays open until the caller sees ShouldClose and
  // destroys it.
  if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS) glfwSetWindowShouldClose(window, GLFW_TRUE);
}

// Hints persist between window creations, so they are reset first and the two attempts differ only
// in the context API. On null the reason is in lastGlfwError.
GLFWwindow* TryContext(int width, int height, const std::string& title, int contextApi) {
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, contextApi);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  return glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
}

// What the primary display leaves to windows; a side of 0 when there is no display to ask.
WindowSize PrimaryWorkArea() {
  // Stays 0 by 0 without a monitor, which FitPortraitWindow answers with the full portrait window.
  WindowSize area;
  if (GLFWmonitor* monitor = glfwGetPrimaryMonitor()) {
    int x = 0, y = 0;
    glfwGetMonitorWorkarea(monitor, &x, &y, &area.width, &area.height);
  }
  return area;
}

}  // namespace

std::unique_ptr<GlfwWindow> GlfwWindow::Open(int width, int height, const std::string& title, std::string& error) {
  return Make(WindowSize{width, height}, title, error);
}

std::unique_ptr<GlfwWindow> GlfwWindow::OpenFitted(const std::string& title, std::string& error) {
  return Make(std::nullopt, title, error);
}

std::unique_ptr<GlfwWindow> GlfwWindow::Make(std::optional<WindowSize> size, const std::string& title,
                                             std::string& error) {
  // Set before glfwInit, which GLFW allows, so that a failing start is explained too.
  glfwSetErrorCallback(KeepError);
  if (!glfwInit()) {
    error = "cannot start GLFW: " + lastGlfwError;
    return nullptr;
  }
  std::optional<WindowSize> fittedTo;
  if (!size) {
    fittedTo = PrimaryWorkArea();
    size = FitPortraitWindow(*fittedTo);
  }
  const int width = size->width, height = size->height;
  std::string api = "EGL";
  GLFWwindow* window = TryContext(width, height, title, GLFW_EGL_CONTEXT_API);
  if (!window) {
    // Copied now, since a failing native attempt overwrites lastGlfwError and the message quotes
    // both.
    const std::string eglError = lastGlfwError;
    api = "native";
    window = TryContext(width, height, title, GLFW_NATIVE_CONTEXT_API);
    if (!window) {
      error = "cannot open a window with OpenGL ES 3.0 (EGL: " + eglError + "; native: " + lastGlfwError + ")";
      // No GlfwWindow exists yet whose destructor would end GLFW.
      glfwTerminate();
      return nullptr;
    }
  }
  // The swap interval and glGetString below both act on the current context, so this comes first.
  glfwMakeContextCurrent(window);
  glfwSwapInterval(1);
  // A click shorter than a frame still reaches the next poll as a press.
  glfwSetInputMode(window, GLFW_STICKY_MOUSE_BUTTONS, GLFW_TRUE);
  glfwSetKeyCallback(window, CloseOnEscape);
  // The limit never exceeds the opening size: a window opened at 150 by 400 gets a minimum of 150
  // by 320.
  glfwSetWindowSizeLimits(window, std::min(width, kSmallestWindow.width), std::min(height, kSmallestWindow.height),
                          GLFW_DONT_CARE, GLFW_DONT_CARE);
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  std::unique_ptr<GlfwWindow> made(new GlfwWindow(window, api + ", " + (version ? version : "unknown version")));
  made->fittedTo_ = fittedTo;
  // The callbacks find the object through this pointer, so it is set before they are registered.
  // It stays valid when the unique_ptr moves, as the object itself does not.
  glfwSetWindowUserPointer(window, made.get());
  glfwSetWindowIconifyCallback(window, [](GLFWwindow* w, int iconified) {
    static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w))->iconified_ = iconified == GLFW_TRUE;
  });
  // Only a change of focus counts: a window that never had it (no window manager, as under
  // a virtual display) is not away.
  glfwSetWindowFocusCallback(window, [](GLFWwindow* w, int focused) {
    static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w))->unfocused_ = focused != GLFW_TRUE;
  });
  made->Follow();
  return made;
}

void GlfwWindow::Follow() {
  // Callbacks report only changes, so the starting values are read once here.
  glfwGetCursorPos(window_, &cursorX_, &cursorY_);
  glfwGetWindowSize(window_, &width_, &height_);
  glfwGetFramebufferSize(window_, &framebufferWidth_, &framebufferHeight_);
  glfwSetCursorPosCallback(window_, [](GLFWwindow* w, double x, double y) {
    GlfwWindow* window = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
    window->cursorX_ = x;
    window->cursorY_ = y;
  });
  glfwSetWindowSizeCallback(window_, [](GLFWwindow* w, int width, int height) {
    GlfwWindow* window = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
    window->width_ = width;
    window->height_ = height;
  });
  glfwSetFramebufferSizeCallback(window_, [](GLFWwindow* w, int width, int height) {
    GlfwWindow* window = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
    window->framebufferWidth_ = width;
    window->framebufferHeight_ = height;
  });
}

double GlfwWindow::cursorX() const {
  // With a window 540 wide and a framebuffer 1080 wide, cursor 100 becomes 200. A width of 0 skips
  // the scaling and so the division by zero.
  return width_ > 0 ? cursorX_ * framebufferWidth_ / width_ : cursorX_;
}

double GlfwWindow::cursorY() const {
  return height_ > 0 ? cursorY_ * framebufferHeight_ / height_ : cursorY_;
}

GlfwWindow::~GlfwWindow() {
  // The window goes before glfwTerminate, after which no other GLFW call on it is valid.
  glfwDestroyWindow(window_);
  glfwTerminate();
}

int GlfwWindow::refreshRate() const {
  GLFWmonitor* monitor = glfwGetPrimaryMonitor();
  const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
  return mode ? mode->refreshRate : 0;
}

bool GlfwWindow::ShouldClose() const { return glfwWindowShouldClose(window_) != 0; }
void GlfwWindow::PollEvents() { glfwPollEvents(); }
// Callbacks run in here as they do in PollEvents, so the kept state is fresh after either.
void GlfwWindow::WaitEvents(double seconds) { glfwWaitEventsTimeout(seconds); }
void GlfwWindow::SwapBuffers() { glfwSwapBuffers(window_); }

void GlfwWindow::SetTitle(const std::string& title) { glfwSetWindowTitle(window_, title.c_str()); }

}  // namespace engine
