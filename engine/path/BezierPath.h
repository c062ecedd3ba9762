#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// A chain of cubic Bezier segments through anchor points in 3D space, open or closed.
//
// Control points are always placed automatically. At an inner anchor (every anchor of a
// closed path) the tangent is the bisector of the directions to its two neighbours; the
// anchor's incoming control lies on that tangent at autoControlLength times the distance to
// the previous anchor, its outgoing control at autoControlLength times the distance to the
// next one. At the two ends of an open path the control points towards the neighbouring
// anchor's near control point, at the same fraction of the distance to that anchor.
// Straight runs of anchors therefore give straight segments.
//
// Segment i runs from anchor i to anchor i + 1 (the last segment of a closed path runs back
// to anchor 0). Every change gives the path a new version(), unique over all paths, so that
// samplings made from it can tell when they are stale.
class BezierPath {
 public:
  static constexpr float kDefaultAutoControlLength = 0.3f;

  BezierPath();
  explicit BezierPath(std::vector<Vector3> anchors, bool closed = false,
                      float autoControlLength = kDefaultAutoControlLength);

  // Replaces every anchor; the control points are placed anew.
  void SetPoints(std::vector<Vector3> anchors);
  void SetAnchor(std::size_t index, const Vector3& position);
  void SetClosed(bool closed);
  // A roll about the tangent, in degrees, added to every normal of a sampling of this path
  // (0: the normal is the path's up, see VertexPath).
  void SetNormalsAngle(float degrees);

  bool isClosed() const { return closed_; }
  float autoControlLength() const { return autoControlLength_; }
  float normalsAngle() const { return normalsAngle_; }
  std::size_t numAnchors() const { return anchors_.size(); }
  // Open: anchors - 1; closed: one per anchor (none below two anchors).
  std::size_t numSegments() const;
  const Vector3& anchor(std::size_t index) const { return anchors_[index]; }
  const std::vector<Vector3>& anchors() const { return anchors_; }
  // The anchor's control points on the side of the previous and of the next anchor.
  const Vector3& controlIn(std::size_t index) const { return controlIn_[index]; }
  const Vector3& controlOut(std::size_t index) const { return controlOut_[index]; }

  // Start anchor, its outgoing control, the end anchor's incoming control, end anchor.
  std::array<Vector3, 4> GetPointsInSegment(std::size_t segment) const;
  Vector3 EvaluateSegment(std::size_t segment, float t) const;
  // The derivative with respect to t (not unit length).
  Vector3 EvaluateSegmentDerivative(std::size_t segment, float t) const;

  std::uint64_t version() const { return version_; }

 private:
  std::size_t EndAnchor(std::size_t segment) const;
  void PlaceControls();
  void PlaceInnerControls(std::size_t index, std::size_t previous, std::size_t next);
  void PlaceEndControls();
  void Changed();

  std::vector<Vector3> anchors_;
  std::vector<Vector3> controlIn_;
  std::vector<Vector3> controlOut_;
  bool closed_ = false;
  float autoControlLength_ = kDefaultAutoControlLength;
  float normalsAngle_ = 0.0f;
  std::uint64_t version_ = 0;
};

// `count` anchors on a level circle of `radius` about `center`, counter-clockwise seen from
// above, starting on +x: the points of a closed route around an upright axis.
std::vector<Vector3> CircleAnchors(int count, float radius, const Vector3& center = Vector3(0.0f));

}  // namespace engine
