/*
 * Checks the polyline that VertexPath samples from a BezierPath: where its vertices fall, its
 * length, its normals, and the queries by distance, by nearest point and for a whole pose.
 * Expected values come from shapes with known answers, such as circles, straight lines and ramps,
 * or from a second way of computing the same thing. Closed paths repeat their first point as the
 * last vertex, so distance 0 and the full length are the same place, which several checks have to
 * allow for.
 */
#include <cmath>
#include <cstddef>
#include <limits>

#include <gtest/gtest.h>

#include "engine/path/BezierPath.h"
#include "engine/path/VertexPath.h"
#include "tests/support/PathTestSupport.h"

using engine::BezierPath;
using engine::EndOfPathInstruction;
using engine::Quaternion;
using engine::Vector3;
using engine::VertexPath;
namespace math = engine::math;

namespace {

// The shortest way round a loop of length `length` between two distances along it.
float LoopGap(float a, float b, float length) {
  // On a loop of length 10, distances 0.1 and 9.9 differ by 9.8 but lie 0.2 apart across the seam.
  // A nearest-point query at the seam may answer with either end, so a plain difference would fail
  // there.
  const float d = std::fmod(std::fabs(a - b), length);
  return std::fmin(d, length - d);
}

BezierPath Wobbly3DLoop() {
  return BezierPath({{0, 0, 0}, {5, 1, 1}, {7, -1, 6}, {2, 2, 8}, {-3, 0, 4}}, true);
}

}  // namespace

TEST(VertexPathTest, LoopAroundACylinderHasTheCircumference) {
  struct Case {
    int anchors;
    float radius;
    float tolerance;
  };
  // Eight anchors bow inwards a little: 0.3 of a 45-degree chord is a shorter handle than a
  // circular arc wants, and the loop comes out about 0.52 % short.
  const Case cases[] = {{8, 1.0f, 0.006f},  {12, 0.5f, 0.005f}, {12, 4.0f, 0.005f},
                        {12, 25.0f, 0.005f}, {16, 4.0f, 0.005f}, {24, 10.0f, 0.005f}};
  for (const Case& c : cases) {
    // Away from the origin, so that a result that ignored the centre would show.
    const Vector3 center(2, 7, -1);
    const VertexPath path(BezierPath(pathtest::CirclePoints(c.anchors, c.radius, center), true));
    const float circumference = 2.0f * math::kPi * c.radius;
    EXPECT_NEAR(path.length(), circumference, c.tolerance * circumference) << c.anchors << " anchors, r " << c.radius;
    for (const Vector3& p : path.points()) {
      // The tolerance is a fraction, scaled here by the radius and above by the circumference.
      // With a radius of 4 and 0.005, a vertex may be 0.04 off the circle.
      EXPECT_NEAR(glm::distance(p, center), c.radius, 2.0f * c.tolerance * c.radius);
      EXPECT_NEAR(p.y, center.y, 1e-4f);
    }
  }
}

TEST(VertexPathTest, LengthMatchesTheCurveAndVerticesFollowTheAngleRule) {
  for (const BezierPath& bezier : {Wobbly3DLoop(), BezierPath({{0, 0, 0}, {3, 0, 1}, {4, 2, 5}, {0, 1, 9}})}) {
    const double curve = pathtest::IntegratedLength(bezier);
    const VertexPath fine(bezier);
    EXPECT_NEAR(fine.length(), curve, 1e-4 * curve);

    // A coarse sampling with no spacing floor: no two neighbouring tangents turn past the limit
    // (give or take rounding), and the vertices are far fewer.
    const float limit = 8.0f;
    const VertexPath coarse(bezier, limit, 0.0f);
    EXPECT_LT(coarse.numPoints(), fine.numPoints());
    for (std::size_t i = 1; i < coarse.numPoints(); ++i) {
      // Rounding can bring the dot product of two unit vectors just above 1, where acos gives NaN
      // and the comparison below would fail; fmin holds it at 1.
      const float turn = std::acos(std::fmin(glm::dot(coarse.GetTangent(i - 1), coarse.GetTangent(i)), 1.0f));
      EXPECT_LE(turn * math::kRad2Deg, limit * 1.01f) << "vertex " << i;
    }
    // Every vertex lies on the curve: the anchors are among them.
    for (std::size_t a = 0; a < bezier.numAnchors(); ++a) {
      const Vector3 anchor = bezier.anchor(a);
      // An anchor that was not a vertex would lie beside the chords of so coarse a polyline,
      // outside this small tolerance.
      ExpectNear(coarse.GetClosestPointOnPath(anchor), anchor, 1e-5f);
    }
  }
}

TEST(VertexPathTest, MinimumSpacingKeepsVerticesApart) {
  const BezierPath bezier = Wobbly3DLoop();
  const float spacing = 1.5f;
  // A limit of 0.1 degrees asks for far more vertices than fit at this spacing, so the spacing has
  // to win.
  const VertexPath path(bezier, 0.1f, spacing);
  // More vertices than anchors shows that the curve was divided between them and the loop below
  // does not merely measure anchors.
  ASSERT_GT(path.numPoints(), bezier.numAnchors());
  for (std::size_t i = 1; i < path.numPoints(); ++i) {
    EXPECT_GE(glm::distance(path.GetPoint(i - 1), path.GetPoint(i)), spacing - 1e-4f) << "vertex " << i;
  }
}

TEST(VertexPathTest, StraightOpenPathRunsAlongItsPolyline) {
  const VertexPath path(BezierPath({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {6, 0, 0}}));
  EXPECT_NEAR(path.length(), 6.0f, 1e-4f);
  // The anchors are 1, 2 and 3 units apart, so equal steps of the curve's parameter are not equal
  // distances. The x found must still be the distance asked for.
  for (float d : {0.0f, 0.5f, 2.5f, 4.0f, 5.99f}) {
    ExpectNear(path.GetPointAtDistance(d, EndOfPathInstruction::Stop), {d, 0, 0});
    ExpectNear(path.GetDirectionAtDistance(d, EndOfPathInstruction::Stop), {1, 0, 0});
  }
}

TEST(VertexPathTest, DistancesOutsideThePathFollowTheEndInstruction) {
  const VertexPath path(BezierPath({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {6, 0, 0}}));
  struct Case {
    float distance;
    EndOfPathInstruction end;
    float x;
  };
  using E = EndOfPathInstruction;
  // The path is 6 long and x equals the distance along it. Loop wraps by 6: -13 becomes 5, and 6
  // itself becomes 0. Reverse runs there and back in 12: 7 becomes 5, 13 becomes 1, 11.5 becomes
  // 0.5, and -1 reflects to 1.
  const Case cases[] = {
      {0, E::Stop, 0},    {6, E::Stop, 6},     {7, E::Stop, 6},      {-1, E::Stop, 0},  {6, E::Loop, 0},
      {7, E::Loop, 1},    {-1, E::Loop, 5},    {-13, E::Loop, 5},    {6, E::Reverse, 6}, {7, E::Reverse, 5},
      {-1, E::Reverse, 1}, {13, E::Reverse, 1}, {11.5f, E::Reverse, 0.5f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(path.GetPointAtDistance(c.distance, c.end).x, c.x, 1e-4f)
        << "distance " << c.distance << ", instruction " << static_cast<int>(c.end);
  }
}

TEST(VertexPathTest, ClosedPathStartsAndEndsAtItsFirstAnchor) {
  const auto anchors = pathtest::CirclePoints(12, 3.0f, {0, 2, 0});
  const VertexPath path(BezierPath(anchors, true));
  EXPECT_TRUE(path.isClosedLoop());
  EXPECT_EQ(path.GetPointAtDistance(0.0f), anchors[0]);
  // The last vertex must be the first anchor to the bit, not a point evaluated near it, so that
  // the loop closes without a gap.
  EXPECT_EQ(path.GetPoint(path.numPoints() - 1), anchors[0]);
  ExpectNear(path.GetPointAtDistance(path.length(), EndOfPathInstruction::Stop), anchors[0]);
  ExpectNear(path.GetPointAtDistance(path.length(), EndOfPathInstruction::Loop), anchors[0]);
  ExpectNear(path.GetPointAtDistance(path.length() + 1.0f, EndOfPathInstruction::Loop), path.GetPointAtDistance(1.0f));

  const VertexPath open(BezierPath({{0, 0, 0}, {2, 0, 1}, {4, 1, 0}}));
  EXPECT_EQ(open.GetPointAtDistance(0.0f), Vector3(0, 0, 0));
  // The end of an open path is exact as well: a distance past it stops on the last anchor with no
  // rounding.
  EXPECT_EQ(open.GetPointAtDistance(open.length() + 5.0f, EndOfPathInstruction::Stop), Vector3(4, 1, 0));
}

TEST(VertexPathTest, RotationLooksAlongTheTangentWithThePathsUp) {
  const VertexPath path(BezierPath(pathtest::CirclePoints(12, 3.0f), true));
  const float h = 1e-2f;
  // Starting at 0.3 keeps both sample points, 0.01 to either side, away from the seam at the
  // start.
  for (float d = 0.3f; d < path.length(); d += 1.7f) {
    const Vector3 along =
        glm::normalize(path.GetPointAtDistance(d + h) - path.GetPointAtDistance(d - h));
    const Quaternion rotation = path.GetRotationAtDistance(d);
    ExpectNear(rotation * math::kForward, along, 2e-3f);
    ExpectNear(path.GetDirectionAtDistance(d), along, 2e-3f);
    // A level loop keeps its riders upright.
    ExpectNear(rotation * math::kUp, math::kUp, 1e-4f);
  }

  // A climbing path leans its up back, square to the tangent; a roll turns it about the tangent.
  BezierPath ramp({{0, 0, 0}, {0, 3, 4}, {0, 6, 8}});
  const VertexPath climbing(ramp);
  // The tangent is (0, 0.6, 0.8). Taking its share out of world up leaves (0, 1, 0) - 0.6 * (0,
  // 0.6, 0.8) = (0, 0.64, -0.48), which normalises to (0, 0.8, -0.6).
  ExpectNear(climbing.GetNormalAtDistance(2.0f), {0, 0.8f, -0.6f});
  ramp.SetNormalsAngle(90.0f);
  const VertexPath rolled(ramp);
  const Vector3 tangent = rolled.GetDirectionAtDistance(2.0f);
  // A positive angle turns right-handed about the tangent: 90 degrees takes this normal to (-1, 0,
  // 0).
  ExpectNear(rolled.GetNormalAtDistance(2.0f), glm::angleAxis(math::kPi / 2, tangent) * Vector3(0, 0.8f, -0.6f));
}

TEST(VertexPathTest, VerticalRunsKeepAUsableNormal) {
  const VertexPath up(BezierPath({{0, 0, 0}, {0, 5, 0}, {0, 10, 0}}));
  // Here world up runs along the tangent, and taking the tangent's share out of it would leave
  // nothing to normalise. Which way the normal points is left open; it must have unit length and
  // be square to the path.
  for (std::size_t i = 0; i < up.numPoints(); ++i) {
    EXPECT_NEAR(glm::length(up.GetNormal(i)), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(up.GetNormal(i), up.GetTangent(i)), 0.0f, 1e-4f);
  }
  // Level, then straight up: the normal carried into the climb is the one it arrived with.
  const VertexPath bend(BezierPath({{0, 0, 0}, {5, 0, 0}, {5, 10, 0}, {5, 20, 0}}, false, 0.0f));
  // The path arrives along +x with +y as its normal. The quarter turn that takes +x to +y takes +y
  // to -x, and the straight climb keeps that up to its end.
  ExpectNear(bend.GetNormalAtDistance(bend.length() - 0.5f), {-1, 0, 0}, 1e-3f);
}

TEST(VertexPathTest, ClosestDistanceRoundTripsAndFindsTheNearestPoint) {
  const VertexPath loop(Wobbly3DLoop());
  for (float d = 0.0f; d < loop.length(); d += loop.length() / 37.0f) {
    const Vector3 p = loop.GetPointAtDistance(d);
    // Distance in, point out, and distance back. The gap is measured round the loop, because the
    // start may come back as the full length.
    EXPECT_LT(LoopGap(loop.GetClosestDistanceAlongPath(p), d, loop.length()), 1e-3f) << "distance " << d;
    ExpectNear(loop.GetClosestPointOnPath(p), p, 1e-4f);
  }

  const VertexPath open(BezierPath({{0, 0, 0}, {3, 0, 1}, {4, 2, 5}, {0, 1, 9}}));
  for (float d = 0.0f; d <= open.length(); d += open.length() / 23.0f) {
    EXPECT_NEAR(open.GetClosestDistanceAlongPath(open.GetPointAtDistance(d)), d, 1e-3f);
  }
  // Past the ends the ends are nearest.
  EXPECT_EQ(open.GetClosestDistanceAlongPath({-5, 0, -5}), 0.0f);
  // The point lies far beyond the last anchor at (0, 1, 9), so the answer is held at the path's
  // length.
  EXPECT_NEAR(open.GetClosestDistanceAlongPath({0, 1, 30}), open.length(), 1e-4f);

  // Off a circle, the nearest point is straight in towards the centre.
  const float r = 4.0f;
  const VertexPath circle(BezierPath(pathtest::CirclePoints(16, r), true));
  const float angle = 1.0f;
  const Vector3 outside(6.0f * std::cos(angle), 1.0f, 6.0f * std::sin(angle));
  const Vector3 nearest = circle.GetClosestPointOnPath(outside);
  // The query point is 6 from the axis and 1 above the plane. The nearest point keeps its angle
  // but lies at radius 4 and height 0.
  ExpectNear(nearest, Vector3(r * std::cos(angle), 0.0f, r * std::sin(angle)), 2e-2f);
  // The anchors run from +x towards +z with a growing angle, so an angle of 1 radian is 1 / (2 pi)
  // of the way round, about 0.159 of the length.
  EXPECT_NEAR(circle.GetClosestDistanceAlongPath(outside), angle / (2 * math::kPi) * circle.length(), 2e-2f);
}

TEST(VertexPathTest, TransformedPathIsMeasuredInItsNewSpace) {
  const VertexPath local(Wobbly3DLoop());
  engine::Matrix4 pose = glm::translate(engine::Matrix4(1.0f), Vector3(10, -2, 3));
  // Read from the right, a point is scaled, then turned, then moved. In another order the offset
  // would be turned or scaled too.
  pose = pose * glm::mat4_cast(math::FromEuler({0, 90, 0})) * glm::scale(engine::Matrix4(1.0f), Vector3(2.0f));
  VertexPath world;
  world.AssignTransformed(local, pose);
  ASSERT_EQ(world.numPoints(), local.numPoints());
  EXPECT_NEAR(world.length(), 2.0f * local.length(), 1e-3f);
  EXPECT_TRUE(world.isClosedLoop());
  for (float d : {0.0f, 3.0f, 11.0f}) {
    // The scale doubles lengths along the path, so local distance d is found at 2d in the new
    // space.
    ExpectNear(world.GetPointAtDistance(2.0f * d), Vector3(pose * engine::Vector4(local.GetPointAtDistance(d), 1.0f)),
               1e-3f);
    // Directions take the turn alone: the offset does not touch them, and they keep unit length in
    // spite of the scale.
    ExpectNear(world.GetDirectionAtDistance(2.0f * d), math::FromEuler({0, 90, 0}) * local.GetDirectionAtDistance(d),
               1e-3f);
  }
  // Assigning again reuses the storage and replaces the content.
  world.AssignTransformed(local, engine::Matrix4(1.0f));
  EXPECT_NEAR(world.length(), local.length(), 1e-4f);
}

TEST(VertexPathTest, PathsWithoutSegmentsAnswerWithTheirOnlyPoint) {
  // With no vertex to read, the queries still answer, with the origin and distance 0.
  const VertexPath empty(BezierPath{});
  EXPECT_EQ(empty.numPoints(), 0u);
  EXPECT_EQ(empty.length(), 0.0f);
  EXPECT_EQ(empty.GetPointAtDistance(3.0f), Vector3(0.0f));
  EXPECT_EQ(empty.GetClosestDistanceAlongPath({1, 2, 3}), 0.0f);

  const VertexPath single(BezierPath({{1, 2, 3}}, true));
  // Closing a single anchor adds no second copy of it, as there is no segment to bring the path
  // back.
  EXPECT_EQ(single.numPoints(), 1u);
  EXPECT_EQ(single.length(), 0.0f);
  EXPECT_EQ(single.GetPointAtDistance(5.0f, EndOfPathInstruction::Loop), Vector3(1, 2, 3));
  EXPECT_EQ(single.GetClosestPointOnPath({0, 0, 0}), Vector3(1, 2, 3));
  // One point has no direction to look along, but the rotation must still be usable and keep up as
  // up.
  ExpectNear(single.GetRotationAtDistance(1.0f) * math::kUp, math::kUp);
}

// The pose query answers exactly as the point and rotation queries, whatever span it is
// handed: carried from the previous query as a follower carries it, stale, or out of range.
TEST(VertexPathTest, PoseAtDistanceIsThePointAndRotationForAnySpan) {
  const VertexPath loop(Wobbly3DLoop());
  const VertexPath open(BezierPath({{0, 0, 0}, {3, 0, 1}, {4, 2, 5}, {0, 1, 9}}));
  const VertexPath single(BezierPath({{1, 2, 3}}, true));
  const VertexPath empty(BezierPath{});
  for (const VertexPath* path : {&loop, &open, &single, &empty}) {
    for (EndOfPathInstruction end :
         {EndOfPathInstruction::Loop, EndOfPathInstruction::Reverse, EndOfPathInstruction::Stop}) {
      std::size_t carried = 0;
      // Starts before the path and runs past twice its length, so that wrapping, turning back and
      // stopping are met on both sides.
      for (float d = -3.0f; d < path->length() * 2.0f + 3.0f; d += 0.037f) {
        const Vector3 point = path->GetPointAtDistance(d, end);
        const Quaternion rotation = path->GetRotationAtDistance(d, end);
        // The vertex count is just out of range and the maximum far out. Adding 1 to the maximum
        // wraps to 0, so a bounds test on span + 1 would let it through.
        for (std::size_t given : {std::size_t{0}, std::size_t{7}, path->numPoints(),
                                   std::numeric_limits<std::size_t>::max()}) {
          const VertexPath::Pose pose = path->GetPoseAtDistance(d, end, given);
          // Compared exactly: the span is a hint for where to look and must not change a single
          // bit of the result.
          ASSERT_EQ(pose.point, point) << "at " << d << " from span " << given;
          ASSERT_EQ(pose.rotation, rotation) << "at " << d << " from span " << given;
        }
        // The span left by the previous distance goes in again, as the call updates it. It
        // restarts at 0 for each path and instruction, but is stale wherever the distance wraps or
        // turns back.
        const VertexPath::Pose pose = path->GetPoseAtDistance(d, end, carried);
        ASSERT_EQ(pose.point, point) << "at " << d << " carried";
        ASSERT_EQ(pose.rotation, rotation) << "at " << d << " carried";
      }
    }
  }
  // The span handed back is the one holding the distance, for the next query to try first.
  std::size_t span = 0;
  // The pose itself is not needed here; the call is made for the span it leaves behind.
  loop.GetPoseAtDistance(0.6f * loop.length(), EndOfPathInstruction::Stop, span);
  EXPECT_LE(loop.GetDistanceAtVertex(span), 0.6f * loop.length());
  // The upper bound is strict, so a distance that falls on a vertex belongs to the span starting
  // there.
  EXPECT_GT(loop.GetDistanceAtVertex(span + 1), 0.6f * loop.length());
}
