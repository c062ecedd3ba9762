#pragma once
#include <cstddef>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class BezierPath;

// What a distance outside [0, length] means: Loop wraps around (an open path jumps back to
// its start), Reverse runs back and forth, Stop clamps to the nearer end.
enum class EndOfPathInstruction { Loop, Reverse, Stop };

// A polyline sampled from a BezierPath, with a tangent and a normal at every vertex, for
// queries by distance along the path.
//
// Sampling: every anchor is a vertex; between anchors a vertex is placed where the tangent
// has turned more than maxAngleError degrees since the previous vertex, and never closer
// than minVertexSpacing to it. A closed path ends with a copy of its first vertex, so the
// last vertex sits at distance length().
//
// Normals are the path's up: +y of the path's space with the tangent's share taken off, then
// rolled by the path's normalsAngle. Where the tangent is vertical the previous vertex's
// normal is carried on. Rotations look along the tangent with the normal as up.
class VertexPath {
 public:
  static constexpr float kDefaultMaxAngleError = 0.3f;
  static constexpr float kDefaultMinVertexSpacing = 0.01f;

  VertexPath() = default;
  explicit VertexPath(const BezierPath& path, float maxAngleError = kDefaultMaxAngleError,
                      float minVertexSpacing = kDefaultMinVertexSpacing);

  // Makes this path `source` carried through `transform` (local to world): points, tangents
  // and normals are mapped and the lengths measured again. Reuses this path's storage.
  void AssignTransformed(const VertexPath& source, const Matrix4& transform);

  bool isClosedLoop() const { return closed_; }
  float length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
  std::size_t numPoints() const { return points_.size(); }
  const Vector3& GetPoint(std::size_t index) const { return points_[index]; }
  const Vector3& GetTangent(std::size_t index) const { return tangents_[index]; }
  const Vector3& GetNormal(std::size_t index) const { return normals_[index]; }
  // Distance along the path from the first vertex to this one.
  float GetDistanceAtVertex(std::size_t index) const { return cumulative_[index]; }
  const std::vector<Vector3>& points() const { return points_; }

  Vector3 GetPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  // The unit tangent at that distance.
  Vector3 GetDirectionAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  Vector3 GetNormalAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  // Forward (+z) along the tangent, up (+y) along the normal.
  Quaternion GetRotationAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;

  // The point and the rotation at a distance, exactly as the two queries above give them,
  // from one search. `span` is the caller's: the polyline span the previous query found, from
  // which the search looks ahead when the distance is not behind it, and set to the span
  // found. A follower moves a few spans a frame; any value gives the same answer.
  struct Pose {
    Vector3 point;
    Quaternion rotation;
  };
  Pose GetPoseAtDistance(float distance, EndOfPathInstruction end, std::size_t& span) const;

  // The distance along the path of the path point nearest to `point` (the first one on a tie).
  float GetClosestDistanceAlongPath(const Vector3& point) const;
  Vector3 GetClosestPointOnPath(const Vector3& point) const;

 private:
  // A place on the polyline: between vertex `index` and `index + 1`, `fraction` of the way.
  struct Place {
    std::size_t index = 0;
    float fraction = 0.0f;
  };

  void Sample(const BezierPath& path, float maxAngleError, float minVertexSpacing);
  void SampleSegment(const BezierPath& path, std::size_t segment, float maxAngleErrorRadians, float minVertexSpacing);
  void AddVertex(const Vector3& point, const Vector3& tangent);
  void ComputeNormals(float rollDegrees);
  void MeasureLengths();
  float FoldDistance(float distance, EndOfPathInstruction end) const;
  Place Locate(float distance, EndOfPathInstruction end, std::size_t* span = nullptr) const;
  std::size_t SpanHolding(float distance, const std::size_t* span) const;
  Vector3 PointAt(const Place& at) const;
  Vector3 DirectionAt(const Place& at) const;
  Vector3 NormalAt(const Place& at) const;
  Place FindNearest(const Vector3& point) const;

  std::vector<Vector3> points_;
  std::vector<Vector3> tangents_;
  std::vector<Vector3> normals_;
  std::vector<float> cumulative_;
  bool closed_ = false;
};

}  // namespace engine
