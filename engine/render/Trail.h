#pragma once

#include "engine/core/Component.h"
#include "engine/core/RingQueue.h"
#include "engine/math/Math.h"

namespace engine {

// A trail left behind a moving node. While emitting, each frame adds the node's world
// position once it has moved minVertexDistance from the last point; each point fades
// after `time` seconds (scaled time). The component's enabled flag is the renderer's: a
// disabled trail is neither drawn nor updated. Colour and width only tell the renderer how
// to draw it: a band `width` world units wide at the node, in `color`, fading along its age.
// A trail made with its time has room from its creation for a point a frame at
// kPointsPerSecond over that time, so that a pooled welder's first streak allocates nothing.
class Trail : public Component {
 public:
  static constexpr float kPointsPerSecond = 60.0f;

  struct Point {
    Vector3 position;
    double born;
  };

  bool emitting() const { return emitting_; }
  void SetEmitting(bool emitting) { emitting_ = emitting; }
  float time() const { return time_; }
  void SetTime(float seconds) { time_ = seconds; }
  const Vector4& color() const { return color_; }
  void SetColor(const Vector4& color) { color_ = color; }
  float width() const { return width_; }
  void SetWidth(float width) { width_ = width; }

  // Removes every point.
  void Clear() { points_.clear(); }
  const RingQueue<Point>& points() const { return points_; }

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;

 private:
  bool emitting_ = true;
  float time_ = 5.0f;
  float minVertexDistance_ = 0.1f;
  Vector4 color_{1.0f, 1.0f, 1.0f, 1.0f};
  float width_ = 0.1f;
  RingQueue<Point> points_;  // keeps its storage as points come and go
};

}  // namespace engine
