/*
 * Collects debug shapes for one frame at a time. Recording and reading both call Follow first,
 * which compares the engine's frame count with the stored one and empties both lists when it has
 * moved on.
 */
#include "engine/core/Engine.h"
#include "engine/render/DebugLines.h"

namespace engine {

DebugLines& DebugLines::Current() { return Engine::Current().Service<DebugLines>(); }

// Const because the getters need it too, hence the mutable fields. The vectors keep their capacity
// when cleared.
void DebugLines::Follow() const {
  const std::int64_t frame = engine_.frameTime().frameCount;
  if (frame == frame_) return;
  frame_ = frame;
  lines_.clear();
  spheres_.clear();
}

void DebugLines::Line(const Vector3& from, const Vector3& to, const Vector4& color) {
  DebugLines& overlay = Current();
  overlay.Follow();
  overlay.lines_.push_back(DebugLine{from, to, color});
}

void DebugLines::Ray(const Vector3& from, const Vector3& direction, const Vector4& color) {
  Line(from, from + direction, color);
}

void DebugLines::Sphere(const Vector3& center, float radius, const Vector4& color, bool wired) {
  DebugLines& overlay = Current();
  overlay.Follow();
  overlay.spheres_.push_back(DebugSphere{center, radius, color, wired});
}

// The reference stays bound to the live list, so its contents change with later records.
const std::vector<DebugLine>& DebugLines::lines() const {
  Follow();
  return lines_;
}

const std::vector<DebugSphere>& DebugLines::spheres() const {
  Follow();
  return spheres_;
}

}  // namespace engine
