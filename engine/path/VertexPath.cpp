#include "engine/path/VertexPath.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/math/Trig.h"
#include "engine/path/BezierPath.h"

namespace engine {

namespace {

// Fine steps per unit of estimated segment length, and the bounds on steps per segment.
constexpr float kStepsPerUnit = 10.0f;
constexpr int kMinSteps = 8;
// Caps the work per segment, and is also the step count when no angle error is allowed.
constexpr int kMaxSteps = 10000;

// A zero result marks "no direction"; callers compare against it to pick a fallback.
Vector3 UnitOrZero(const Vector3& v) {
  const float len = glm::length(v);
  return len > 0.0f ? v / len : Vector3(0.0f);
}

// Angle in radians between two vectors; atan2 keeps small angles precise.
float AngleBetween(const Vector3& a, const Vector3& b) {
  // Both arguments carry the factor |a||b|, so the inputs need not be unit length.
  return math::Atan2(glm::length(glm::cross(a, b)), glm::dot(a, b));
}

Vector3 Mix(const Vector3& a, const Vector3& b, float f) { return a * (1.0f - f) + b * f; }

// The unit tangent of a segment at t. Where the derivative vanishes (a control point on its
// anchor), the direction of a short chord around t stands in for it.
Vector3 SegmentTangent(const BezierPath& path, std::size_t segment, float t) {
  const Vector3 d = path.EvaluateSegmentDerivative(segment, t);
  if (glm::dot(d, d) > 1e-12f) return glm::normalize(d);
  const float h = 1e-3f;
  // The clamps keep the chord inside the segment, so at t = 0 it runs from 0 to 0.001.
  const Vector3 chord = path.EvaluateSegment(segment, std::min(t + h, 1.0f)) -
                        path.EvaluateSegment(segment, std::max(t - h, 0.0f));
  const Vector3 unit = UnitOrZero(chord);
  if (unit != Vector3(0.0f)) return unit;
  // If even the chord has no length, the line from start to end anchor decides, then a fixed axis,
  // so a unit vector comes back in every case.
  const auto p = path.GetPointsInSegment(segment);
  const Vector3 across = UnitOrZero(p[3] - p[0]);
  return across != Vector3(0.0f) ? across : math::kForward;
}

// An upper bound of how far a segment's tangent turns: the turning of its control polygon.
float ControlPolygonTurning(const std::array<Vector3, 4>& p) {
  float turning = 0.0f;
  Vector3 previousLeg(0.0f);
  for (int i = 0; i < 3; ++i) {
    const Vector3 leg = p[i + 1] - p[i];
    // A zero-length leg has no direction. Skipping it lets the turn be measured between the legs
    // on either side of it.
    if (glm::dot(leg, leg) <= 0.0f) continue;
    if (previousLeg != Vector3(0.0f)) turning += AngleBetween(previousLeg, leg);
    previousLeg = leg;
  }
  return turning;
}

int StepsFor(const std::array<Vector3, 4>& p, float maxAngleErrorRadians) {
  const float chord = glm::length(p[3] - p[0]);
  const float net = glm::length(p[1] - p[0]) + glm::length(p[2] - p[1]) + glm::length(p[3] - p[2]);
  // The chord is never longer than the curve and the control polygon never shorter, so their mean
  // is a cheap estimate.
  const float estimatedLength = 0.5f * (chord + net);
  const float byLength = std::ceil(estimatedLength * kStepsPerUnit);
  // Fine steps of at most a quarter of the allowed error keep the overshoot small.
  const float byTurning = maxAngleErrorRadians > 0.0f
                              ? std::ceil(4.0f * ControlPolygonTurning(p) / maxAngleErrorRadians)
                              : static_cast<float>(kMaxSteps);
  // The stricter demand wins: a length of 3 asks for about 30 steps, but a 90 degree turn at 0.3
  // degrees allowed asks for about 4 * 90 / 0.3 = 1200.
  const float steps = std::max(byLength, byTurning);
  // Clamping comes before the cast because a tiny allowed error can give a count too large for an
  // int.
  return static_cast<int>(std::clamp(steps, static_cast<float>(kMinSteps), static_cast<float>(kMaxSteps)));
}

}  // namespace

VertexPath::VertexPath(const BezierPath& path, float maxAngleError, float minVertexSpacing) {
  Sample(path, maxAngleError, minVertexSpacing);
}

void VertexPath::Sample(const BezierPath& path, float maxAngleError, float minVertexSpacing) {
  closed_ = path.isClosed();
  if (path.numAnchors() == 0) return;
  const std::size_t segments = path.numSegments();
  // The first anchor must be in place before any segment is sampled, since SampleSegment compares
  // against the last vertex.
  AddVertex(path.anchor(0), segments > 0 ? SegmentTangent(path, 0, 0.0f) : math::kForward);
  const float maxErrorRadians = std::max(maxAngleError, 0.0f) * math::kDeg2Rad;
  for (std::size_t s = 0; s < segments; ++s) SampleSegment(path, s, maxErrorRadians, minVertexSpacing);
  // Normals need the finished tangents and lengths the finished points, so both wait until the
  // last segment is done.
  ComputeNormals(path.normalsAngle());
  MeasureLengths();
}

void VertexPath::SampleSegment(const BezierPath& path, std::size_t segment, float maxAngleErrorRadians,
                               float minVertexSpacing) {
  const auto controls = path.GetPointsInSegment(segment);
  const int steps = StepsFor(controls, maxAngleErrorRadians);
  // Counts the vertices placed inside this segment, so that the trimming at the end can't remove
  // the anchor it started from.
  std::size_t added = 0;
  // The last fine sample that was not made a vertex.
  bool hasPrevious = false;
  Vector3 previousPoint(0.0f), previousTangent(0.0f);
  for (int k = 1; k < steps; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(steps);
    const Vector3 tangent = SegmentTangent(path, segment, t);
    const Vector3 point = path.EvaluateSegment(segment, t);
    // The turn is measured from the last vertex, not the last sample, so slow bends add up. With a
    // limit of 0.3 degrees and samples at 0.2 and 0.4, the second one triggers and the vertex goes
    // on the first.
    const bool turned = AngleBetween(tangents_.back(), tangent) > maxAngleErrorRadians;
    if (turned && glm::distance(point, points_.back()) >= minVertexSpacing) {
      // The vertex goes on the last sample still within the limit, when spacing allows.
      const bool usePrevious = hasPrevious && glm::distance(previousPoint, points_.back()) >= minVertexSpacing;
      if (usePrevious) {
        AddVertex(previousPoint, previousTangent);
      } else {
        AddVertex(point, tangent);
      }
      ++added;
      // If the earlier sample became the vertex, the current one is still unused and stays a
      // candidate; if the current one did, there is none.
      hasPrevious = usePrevious;
    } else {
      hasPrevious = true;
    }
    previousPoint = point;
    previousTangent = tangent;
  }
  // The end anchor is always a vertex: the last sample before it joins when the turn to the
  // anchor is too large, and an in-between vertex too close to the anchor gives way.
  const Vector3& end = controls[3];
  // An anchor shared by two segments keeps the tangent of the one that arrives there; the next
  // segment doesn't replace it.
  const Vector3 endTangent = SegmentTangent(path, segment, 1.0f);
  if (hasPrevious && AngleBetween(tangents_.back(), endTangent) > maxAngleErrorRadians &&
      glm::distance(previousPoint, points_.back()) >= minVertexSpacing &&
      glm::distance(previousPoint, end) >= minVertexSpacing) {
    AddVertex(previousPoint, previousTangent);
    ++added;
  }
  // Both arrays are popped together to stay parallel. The anchors themselves stay, however close
  // they are to each other.
  if (added > 0 && glm::distance(end, points_.back()) < minVertexSpacing) {
    points_.pop_back();
    tangents_.pop_back();
  }
  AddVertex(end, endTangent);
}

void VertexPath::AddVertex(const Vector3& point, const Vector3& tangent) {
  points_.push_back(point);
  tangents_.push_back(tangent);
}

void VertexPath::ComputeNormals(float rollDegrees) {
  normals_.resize(points_.size());
  // Holds the last normal before roll. Carrying a rolled one on would apply the roll again at the
  // next vertex.
  Vector3 previous(0.0f);
  const float roll = rollDegrees * math::kDeg2Rad;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    const Vector3& t = tangents_[i];
    // For a tangent of (0, 0.6, 0.8) this leaves (0, 0.64, -0.48), which has length 0.8 and gives
    // the normal (0, 0.8, -0.6).
    const Vector3 flat = math::kUp - t * glm::dot(math::kUp, t);
    const float flatLength = glm::length(flat);
    Vector3 up = flatLength >= 1e-4f ? flat / flatLength : Vector3(0.0f);
    if (up == Vector3(0.0f) && i > 0) {
      // Vertical tangent: carry the previous normal through the turn from the previous tangent.
      const Vector3 carried = math::FromToRotation(tangents_[i - 1], t) * previous;
      // Taking the tangent's share off again removes any lean along the tangent that rounding
      // left.
      up = UnitOrZero(carried - t * glm::dot(carried, t));
    }
    // A path that starts vertically: +z pitched over the way it climbs.
    if (up == Vector3(0.0f)) up = (t.y > 0.0f ? -1.0f : 1.0f) * math::kForward;
    previous = up;
    normals_[i] = roll != 0.0f ? math::AngleAxis(roll, t) * up : up;
  }
}

void VertexPath::MeasureLengths() {
  cumulative_.resize(points_.size());
  // Summed in double so that rounding doesn't build up over many short spans. The results never
  // decrease, which the binary search in Locate relies on.
  double sum = 0.0;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    if (i > 0) sum += glm::distance(points_[i - 1], points_[i]);
    cumulative_[i] = static_cast<float>(sum);
  }
}

void VertexPath::AssignTransformed(const VertexPath& source, const Matrix4& transform) {
  assert(&source != this);
  closed_ = source.closed_;
  const std::size_t n = source.points_.size();
  points_.resize(n);
  tangents_.resize(n);
  normals_.resize(n);
  // The 3x3 part leaves out the translation, which must move points but not directions.
  const glm::mat3 linear(transform);
  for (std::size_t i = 0; i < n; ++i) {
    points_[i] = Vector3(transform * Vector4(source.points_[i], 1.0f));
    const Vector3 t = UnitOrZero(linear * source.tangents_[i]);
    const Vector3 up = linear * source.normals_[i];
    tangents_[i] = t;
    // Uneven scale or shear can break the right angle between tangent and normal, so the tangent's
    // share is taken off again.
    normals_[i] = UnitOrZero(up - t * glm::dot(up, t));
  }
  MeasureLengths();
}

float VertexPath::FoldDistance(float distance, EndOfPathInstruction end) const {
  const float len = length();
  // Keeps fmod below from dividing by zero when all vertices coincide.
  if (len <= 0.0f) return 0.0f;
  switch (end) {
    case EndOfPathInstruction::Stop:
      return std::clamp(distance, 0.0f, len);
    case EndOfPathInstruction::Loop: {
      // fmod keeps the sign of its input: at length 10, a distance of -1 gives -1 and is then
      // lifted to 9.
      float r = std::fmod(distance, len);
      if (r < 0.0f) r += len;
      // Adding len to a tiny negative remainder can round to len itself, which is the start again.
      return r >= len ? 0.0f : r;
    }
    case EndOfPathInstruction::Reverse: {
      // One period is there and back: at length 10, a distance of 13 gives 7, and -3 becomes 17
      // and gives 3.
      float r = std::fmod(distance, 2.0f * len);
      if (r < 0.0f) r += 2.0f * len;
      return r <= len ? r : std::max(2.0f * len - r, 0.0f);
    }
  }
  return 0.0f;
}

// The last vertex at or before `distance` (folded into [0, length]), as an upper bound
// over the lengths finds it, at most the last span's start. From a given span at or before
// the distance the search looks ahead in steps twice as long each time, so that a follower
// a few spans on from its last place is found in a few comparisons.
std::size_t VertexPath::SpanHolding(float distance, const std::size_t* span) const {
  const std::size_t last = points_.size() - 2;
  auto from = cumulative_.begin();
  auto to = cumulative_.end();
  if (span && *span <= last && cumulative_[*span] <= distance) {
    std::size_t at = *span;
    std::size_t step = 1;
    while (at + step < cumulative_.size() && cumulative_[at + step] <= distance) {
      at += step;
      step *= 2;
    }
    // Every length up to `at` is at or before the distance, every one from `at + step` past it.
    from = cumulative_.begin() + static_cast<std::ptrdiff_t>(at);
    if (at + step < cumulative_.size()) to = from + static_cast<std::ptrdiff_t>(step) + 1;
  }
  const auto above = std::upper_bound(from, to, distance);
  const std::size_t i = above == cumulative_.begin() ? 0 : static_cast<std::size_t>(above - cumulative_.begin()) - 1;
  return std::min(i, last);
}

VertexPath::Place VertexPath::Locate(float distance, EndOfPathInstruction end, std::size_t* span) const {
  if (points_.size() < 2) return {};
  const float d = FoldDistance(distance, end);
  const std::size_t i = SpanHolding(d, span);
  if (span) *span = i;
  const float spanLength = cumulative_[i + 1] - cumulative_[i];
  const float fraction = spanLength > 0.0f ? std::clamp((d - cumulative_[i]) / spanLength, 0.0f, 1.0f) : 0.0f;
  return {i, fraction};
}

Vector3 VertexPath::PointAt(const Place& at) const { return Mix(points_[at.index], points_[at.index + 1], at.fraction); }

Vector3 VertexPath::DirectionAt(const Place& at) const {
  const Vector3 t = UnitOrZero(Mix(tangents_[at.index], tangents_[at.index + 1], at.fraction));
  return t != Vector3(0.0f) ? t : tangents_[at.index];
}

Vector3 VertexPath::NormalAt(const Place& at) const {
  const Vector3 n = UnitOrZero(Mix(normals_[at.index], normals_[at.index + 1], at.fraction));
  return n != Vector3(0.0f) ? n : normals_[at.index];
}

Vector3 VertexPath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
  if (points_.empty()) return Vector3(0.0f);
  if (points_.size() == 1) return points_[0];
  return PointAt(Locate(distance, end));
}

Vector3 VertexPath::GetDirectionAtDistance(float distance, EndOfPathInstruction end) const {
  if (points_.empty()) return math::kForward;
  if (points_.size() == 1) return tangents_[0];
  return DirectionAt(Locate(distance, end));
}

Vector3 VertexPath::GetNormalAtDistance(float distance, EndOfPathInstruction end) const {
  if (points_.empty()) return math::kUp;
  if (points_.size() == 1) return normals_[0];
  return NormalAt(Locate(distance, end));
}

Quaternion VertexPath::GetRotationAtDistance(float distance, EndOfPathInstruction end) const {
  if (points_.size() < 2) {
    return math::LookRotation(GetDirectionAtDistance(distance, end), GetNormalAtDistance(distance, end));
  }
  const Place at = Locate(distance, end);
  return math::LookRotation(DirectionAt(at), NormalAt(at));
}

VertexPath::Pose VertexPath::GetPoseAtDistance(float distance, EndOfPathInstruction end, std::size_t& span) const {
  if (points_.size() < 2) return {GetPointAtDistance(distance, end), GetRotationAtDistance(distance, end)};
  const Place at = Locate(distance, end, &span);
  return {PointAt(at), math::LookRotation(DirectionAt(at), NormalAt(at))};
}

VertexPath::Place VertexPath::FindNearest(const Vector3& point) const {
  Place best;
  float bestDistance2 = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
    const Vector3& a = points_[i];
    const Vector3 ab = points_[i + 1] - a;
    const float len2 = glm::dot(ab, ab);
    // Projects the point onto the span and clamps to its ends. From (0,0,0) to (4,0,0), the point
    // (1,2,0) gives 4 / 16 = 0.25.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(point - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const Vector3 offset = point - (a + ab * t);
    const float d2 = glm::dot(offset, offset);
    // The strict comparison keeps the earliest span on a tie.
    if (d2 < bestDistance2) {
      bestDistance2 = d2;
      best = {i, t};
    }
  }
  return best;
}

float VertexPath::GetClosestDistanceAlongPath(const Vector3& point) const {
  if (points_.size() < 2) return 0.0f;
  const Place at = FindNearest(point);
  // Reverses Locate: the span's start distance plus the covered fraction of its length.
  return cumulative_[at.index] + (cumulative_[at.index + 1] - cumulative_[at.index]) * at.fraction;
}

Vector3 VertexPath::GetClosestPointOnPath(const Vector3& point) const {
  if (points_.empty()) return Vector3(0.0f);
  if (points_.size() == 1) return points_[0];
  const Place at = FindNearest(point);
  return Mix(points_[at.index], points_[at.index + 1], at.fraction);
}

}  // namespace engine
