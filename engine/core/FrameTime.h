#pragma once
#include <cstdint>

namespace engine {

// How long the last Step took on a steady clock, in milliseconds: the frame's own work
// (steps 1 to 7) and the renderer's Draw (step 8, 0 without a renderer).
struct FrameTimings {
  double updateMs = 0.0;
  double drawMs = 0.0;
};

struct FrameTime {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  std::int64_t frameCount = 0;
};

}  // namespace engine
