#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/math/Math.h"

namespace engine {

struct DebugLine {
  Vector3 from{0.0f};
  Vector3 to{0.0f};
  Vector4 color{1.0f};
};

struct DebugSphere {
  Vector3 center{0.0f};
  float radius = 0.5f;
  Vector4 color{1.0f};
  bool wired = false;  // drawn as a wire frame, else solid
};

// Shapes that components mark in the world for the debug overlay, one frame at a time: what
// is recorded during a frame is what that frame shows, and the first record of a new frame
// drops the last frame's. The lists read empty once the frame that made them has passed, so
// nothing needs clearing. Recording costs a push; headless runs keep the lists for tests.
class DebugLines : public EngineService {
 public:
  explicit DebugLines(Engine& engine) : engine_(engine) {}

  // Records into the current engine's overlay.
  static void Line(const Vector3& from, const Vector3& to, const Vector4& color);
  // A line from `from` along `direction` (its length is the line's).
  static void Ray(const Vector3& from, const Vector3& direction, const Vector4& color);
  static void Sphere(const Vector3& center, float radius, const Vector4& color, bool wired);

  // This frame's shapes, in the order recorded.
  const std::vector<DebugLine>& lines() const;
  const std::vector<DebugSphere>& spheres() const;

 private:
  static DebugLines& Current();
  // Drops the shapes of a frame that has passed.
  void Follow() const;

  Engine& engine_;
  mutable std::int64_t frame_ = -1;
  mutable std::vector<DebugLine> lines_;
  mutable std::vector<DebugSphere> spheres_;
};

}  // namespace engine
