/*
 * Checks where BezierPath places its automatic controls, how many segments it has, how they
 * evaluate, and that an edit changes the version. Expected controls are worked out again here from
 * the anchors and the control length, so the tests hold the placing rule itself and not a list of
 * stored points.
 */
#include <gtest/gtest.h>

#include "engine/path/BezierPath.h"
#include "tests/support/PathTestSupport.h"

using engine::BezierPath;
using engine::Vector3;

namespace {

// Both controls of an inner anchor sit on the bisector tangent, each at the control length
// times the distance to the neighbour on its side.
void ExpectInnerControls(const BezierPath& path, std::size_t i, std::size_t previous, std::size_t next) {
  const Vector3 a = path.anchor(i);
  const Vector3 toPrevious = path.anchor(previous) - a;
  const Vector3 toNext = path.anchor(next) - a;
  // Subtracting unit directions weighs both neighbours alike, however far away they are. On a
  // straight run along +x this is (1,0,0) - (-1,0,0), which normalises to +x. Neighbours in the
  // same direction would leave a zero vector with no tangent.
  const Vector3 tangent = glm::normalize(glm::normalize(toNext) - glm::normalize(toPrevious));
  const float k = path.autoControlLength();
  ExpectNear(path.controlIn(i), a - tangent * (k * glm::length(toPrevious)));
  ExpectNear(path.controlOut(i), a + tangent * (k * glm::length(toNext)));
}

}  // namespace

TEST(BezierPathTest, InnerAnchorsGetControlsOnTheBisectorAtTheControlLength) {
  // Uneven spacing and a turn out of the plane, so that a wrong side or length shows.
  BezierPath open({{0, 0, 0}, {4, 0, 0}, {5, 1, 3}, {9, 2, 3}});
  ExpectInnerControls(open, 1, 0, 2);
  ExpectInnerControls(open, 2, 1, 3);

  BezierPath closed({{0, 0, 0}, {4, 0, 0}, {5, 1, 3}, {1, 0, 4}}, true, 0.45f);
  // Adding 3 modulo 4 steps back by one without going below zero in unsigned arithmetic: anchor 0
  // has anchor 3 before it.
  for (std::size_t i = 0; i < 4; ++i) ExpectInnerControls(closed, i, (i + 3) % 4, (i + 1) % 4);
}

TEST(BezierPathTest, OpenEndsAimAtTheNeighboursNearControl) {
  BezierPath path({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}});
  // An end aims at the neighbour's control, not at the neighbour. Anchor 0 is the origin, so the
  // expected control is the direction times 0.3 of the 4 units between the anchors, 1.2.
  const Vector3 toward = glm::normalize(path.controlIn(1) - path.anchor(0));
  ExpectNear(path.controlOut(0), toward * (0.3f * 4.0f));
  const Vector3 back = glm::normalize(path.controlOut(1) - path.anchor(2));
  ExpectNear(path.controlIn(2), path.anchor(2) + back * (0.3f * 4.0f));

  // Two anchors: a straight segment with the controls on the line.
  BezierPath two({{0, 0, 0}, {0, 0, 10}});
  ExpectNear(two.controlOut(0), {0, 0, 3});
  ExpectNear(two.controlIn(1), {0, 0, 7});
}

TEST(BezierPathTest, SegmentsRunAnchorToAnchorAndClosedPathsReturnToTheStart) {
  struct Case {
    int anchors;
    bool closed;
    std::size_t segments;
  };
  // An open path of n anchors has n - 1 segments and a closed one n, but fewer than two anchors
  // give none, closed or not. Two closed anchors make two segments, out and back.
  for (const Case c : {Case{0, false, 0}, Case{1, true, 0}, Case{2, false, 1}, Case{2, true, 2}, Case{5, false, 4},
                       Case{5, true, 5}}) {
    BezierPath path(pathtest::CirclePoints(c.anchors, 3.0f), c.closed);
    EXPECT_EQ(path.numSegments(), c.segments) << c.anchors << " anchors, closed " << c.closed;
  }

  BezierPath path(pathtest::CirclePoints(5, 3.0f), true);
  for (std::size_t s = 0; s < path.numSegments(); ++s) {
    ExpectNear(path.EvaluateSegment(s, 0.0f), path.anchor(s));
    ExpectNear(path.EvaluateSegment(s, 1.0f), path.anchor((s + 1) % 5));
  }
}

TEST(BezierPathTest, DerivativeMatchesTheCurve) {
  BezierPath path({{0, 0, 0}, {4, 0, 0}, {5, 1, 3}, {9, 2, 3}});
  const float h = 1e-3f;
  for (std::size_t s = 0; s < path.numSegments(); ++s) {
    for (float t : {0.1f, 0.5f, 0.9f}) {
      // A central difference over 0.002 in t. Dividing by so small a step magnifies float
      // rounding, hence the wide tolerance.
      const Vector3 numeric = (path.EvaluateSegment(s, t + h) - path.EvaluateSegment(s, t - h)) / (2.0f * h);
      ExpectNear(path.EvaluateSegmentDerivative(s, t), numeric, 2e-2f);
    }
  }
  const auto p = path.GetPointsInSegment(1);
  // At its start a cubic's derivative is three times the leg from the anchor to its first control.
  ExpectNear(path.EvaluateSegmentDerivative(1, 0.0f), 3.0f * (p[1] - p[0]));
}

TEST(BezierPathTest, SettingPointsPlacesControlsAgainAndGivesANewVersion) {
  BezierPath path({{0, 0, 0}, {4, 0, 0}, {8, 0, 0}});
  const auto v0 = path.version();
  path.SetAnchor(1, {4, 0, 4});
  EXPECT_NE(path.version(), v0);
  ExpectNear(path.anchor(1), {4, 0, 4});
  ExpectInnerControls(path, 1, 0, 2);

  const auto v1 = path.version();
  path.SetPoints({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}});
  EXPECT_NE(path.version(), v1);
  EXPECT_EQ(path.numAnchors(), 4u);
  // Anchor 2 was the open end of the three-point path and is now an inner one, so its controls
  // must come from the new list.
  ExpectInnerControls(path, 2, 1, 3);

  const auto v2 = path.version();
  path.SetClosed(true);
  EXPECT_EQ(path.numSegments(), 4u);
  EXPECT_NE(path.version(), v2);
  // Two separate paths never share a version.
  EXPECT_NE(BezierPath({{0, 0, 0}, {1, 0, 0}}).version(), BezierPath({{0, 0, 0}, {1, 0, 0}}).version());
}
