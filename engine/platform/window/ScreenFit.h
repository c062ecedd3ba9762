#pragma once

namespace engine {

class Engine;
class GlfwWindow;

// Lays the game out on the window as it now stands: when the framebuffer's size differs from
// the engine's screen (the player resized the window), the screen takes it
// (Engine::ResizeScreen), as the browser's canvas does, so the canvases, the cameras and the
// renderer follow from the next frame on. A framebuffer without pixels (an iconified window
// on some systems) leaves the screen as it was. True when the screen changed.
bool FitScreenToWindow(const GlfwWindow& window, Engine& engine);

}  // namespace engine
