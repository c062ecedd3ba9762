/*
 * Keeps the two control points of each anchor in step with the anchors and evaluates the cubic
 * segments between them. Edits to the anchors or to closure re-place every control and then take a
 * fresh version number, which caches compare to notice a change. Evaluation gathers a segment's
 * four points from the anchor and control arrays, which run parallel and share one index.
 */
#include "engine/path/BezierPath.h"

#include <atomic>
#include <cmath>
#include <cassert>
#include <utility>

#include "engine/math/Trig.h"

namespace engine {

namespace {

// Counts up before returning, so the first version is 1 and 0 stays free to mean "nothing sampled
// yet", as PathCreator uses it. The atomic counter keeps numbers distinct across threads.
std::uint64_t NextVersion() {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

// The unit vector along v, or zero for a zero vector.
Vector3 UnitOrZero(const Vector3& v) {
  const float len = glm::length(v);
  return len > 0.0f ? v / len : Vector3(0.0f);
}

}  // namespace

BezierPath::BezierPath() : version_(NextVersion()) {}

BezierPath::BezierPath(std::vector<Vector3> anchors, bool closed, float autoControlLength)
    : anchors_(std::move(anchors)), closed_(closed), autoControlLength_(autoControlLength) {
  PlaceControls();
  Changed();
}

void BezierPath::SetPoints(std::vector<Vector3> anchors) {
  anchors_ = std::move(anchors);
  PlaceControls();
  Changed();
}

void BezierPath::SetAnchor(std::size_t index, const Vector3& position) {
  assert(index < anchors_.size());
  anchors_[index] = position;
  // One moved anchor also alters its neighbours' tangents, and through them the end controls of an
  // open path, so all are placed again.
  PlaceControls();
  Changed();
}

void BezierPath::SetClosed(bool closed) {
  closed_ = closed;
  PlaceControls();
  Changed();
}

void BezierPath::SetNormalsAngle(float degrees) {
  normalsAngle_ = degrees;
  Changed();
}

std::size_t BezierPath::numSegments() const {
  const std::size_t n = anchors_.size();
  if (n < 2) return 0;
  return closed_ ? n : n - 1;
}

// The modulo only matters on a closed path: with 4 anchors, segment 3 ends at anchor 0.
std::size_t BezierPath::EndAnchor(std::size_t segment) const { return (segment + 1) % anchors_.size(); }

std::array<Vector3, 4> BezierPath::GetPointsInSegment(std::size_t segment) const {
  assert(segment < numSegments());
  const std::size_t end = EndAnchor(segment);
  return {anchors_[segment], controlOut_[segment], controlIn_[end], anchors_[end]};
}

Vector3 BezierPath::EvaluateSegment(std::size_t segment, float t) const {
  const auto p = GetPointsInSegment(segment);
  const float u = 1.0f - t;
  return p[0] * (u * u * u) + p[1] * (3.0f * u * u * t) + p[2] * (3.0f * u * t * t) + p[3] * (t * t * t);
}

Vector3 BezierPath::EvaluateSegmentDerivative(std::size_t segment, float t) const {
  const auto p = GetPointsInSegment(segment);
  const float u = 1.0f - t;
  return (p[1] - p[0]) * (3.0f * u * u) + (p[2] - p[1]) * (6.0f * u * t) + (p[3] - p[2]) * (3.0f * t * t);
}

void BezierPath::PlaceControls() {
  const std::size_t n = anchors_.size();
  // Starting every control on its anchor keeps the arrays equally long and gives defined values to
  // those not placed below, such as the outer controls of an open path.
  controlIn_.assign(anchors_.begin(), anchors_.end());
  controlOut_.assign(anchors_.begin(), anchors_.end());
  if (n < 2) return;
  if (closed_) {
    for (std::size_t i = 0; i < n; ++i) PlaceInnerControls(i, (i + n - 1) % n, (i + 1) % n);
    return;
  }
  for (std::size_t i = 1; i + 1 < n; ++i) PlaceInnerControls(i, i - 1, i + 1);
  // Must follow the loop, because the ends aim at the inner controls it has just placed.
  PlaceEndControls();
}

void BezierPath::PlaceInnerControls(std::size_t index, std::size_t previous, std::size_t next) {
  const Vector3& a = anchors_[index];
  const Vector3 toPrevious = anchors_[previous] - a;
  const Vector3 toNext = anchors_[next] - a;
  // Unit directions keep a distant neighbour from dominating the bisector. With the anchor at the
  // origin, previous (-1, 0, 0) and next (0, 0, 4), the tangent is (0.707, 0, 0.707); at 0.3 the
  // controls lie 0.3 behind and 1.2 ahead.
  Vector3 tangent = UnitOrZero(UnitOrZero(toNext) - UnitOrZero(toPrevious));
  // A hairpin (both neighbours on the same side) has no bisector: head for the next anchor.
  if (tangent == Vector3(0.0f)) tangent = UnitOrZero(toNext);
  controlIn_[index] = a - tangent * (glm::length(toPrevious) * autoControlLength_);
  controlOut_[index] = a + tangent * (glm::length(toNext) * autoControlLength_);
}

void BezierPath::PlaceEndControls() {
  const std::size_t last = anchors_.size() - 1;
  const Vector3& first = anchors_[0];
  const Vector3& end = anchors_[last];
  // With two anchors there is no inner control to aim at: aim at the other anchor.
  const Vector3 firstAim = last == 1 ? end : controlIn_[1];
  const Vector3 endAim = last == 1 ? first : controlOut_[last - 1];
  // The aim sets only the direction; the length comes from the neighbouring anchor. An aim that
  // coincides with the end leaves the control on its anchor.
  controlOut_[0] = first + UnitOrZero(firstAim - first) * (glm::length(anchors_[1] - first) * autoControlLength_);
  controlIn_[last] = end + UnitOrZero(endAim - end) * (glm::length(anchors_[last - 1] - end) * autoControlLength_);
}

void BezierPath::Changed() { version_ = NextVersion(); }

std::vector<Vector3> CircleAnchors(int count, float radius, const Vector3& center) {
  std::vector<Vector3> anchors;
  for (int i = 0; i < count; ++i) {
    // Dividing by count leaves out a repeat of the first anchor: 4 anchors stand at 0, 90, 180 and
    // 270 degrees, and a closed path joins the last to the first.
    const float a = 2.0f * math::kPi * static_cast<float>(i) / static_cast<float>(count);
    anchors.push_back(center + Vector3(radius * math::Cos(a), 0.0f, radius * math::Sin(a)));
  }
  return anchors;
}

}  // namespace engine
