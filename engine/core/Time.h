#pragma once
#include <cstdint>

namespace engine {

// Frame time of the current engine. deltaTime is scaled by timeScale; the unscaled
// values ignore it. time and unscaledTime are seconds since the engine started.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static double time();
  static double unscaledTime();
  static std::int64_t frameCount();
};

// Application settings of the current engine.
class Application {
 public:
  // Frames per second the window build aims for; -1 means as fast as the display allows.
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
};

// The size of the screen in pixels (origin at the top left, y downwards).
class Screen {
 public:
  static int width();
  static int height();
};

}  // namespace engine
