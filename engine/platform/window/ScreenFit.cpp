/*
 * Compares the window's framebuffer with the engine's screen and resizes the screen only on a
 * difference.
 */
#include "engine/platform/window/ScreenFit.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/platform/window/GlfwWindow.h"

namespace engine {

bool FitScreenToWindow(const GlfwWindow& window, Engine& engine) {
  const int width = window.framebufferWidth(), height = window.framebufferHeight();
  if (width <= 0 || height <= 0) return false;
  // Makes a call every frame cheap: nothing is laid out again while sizes match.
  if (width == engine.options().screenWidth && height == engine.options().screenHeight) return false;
  engine.ResizeScreen(width, height);
  return true;
}

}  // namespace engine
