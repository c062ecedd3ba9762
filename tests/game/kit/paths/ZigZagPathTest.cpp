/*
 * Follows AutoZigZagPathGenerator from raw corner points to a finished road. GeneratePoints lays
 * out the legs, PathPointsWithBewel replaces each corner with an arc from GenerateBewelPoints, and
 * GeneratePath hands the rounded points to the path creator, from which the road builder makes its
 * mesh on the next frame. The random tests copy the engine's number generator before the call and
 * draw from the copy in the same order, so a changed number or order of draws in the generator
 * breaks them.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/kit/paths/AutoZigZagPathGenerator.h"
#include "tests/game/kit/paths/PathKitFixture.h"

using engine::Vector3;

using ZigZagPathTest = RoadNodeTest<AutoZigZagPathGenerator>;

TEST_F(ZigZagPathTest, LegsGoForwardThenSidewaysToACoinFlippedSide) {
  // Both sides must come up over the runs, each as the engine's generator says.
  engine::Rng reference = engine().rng();
  bool left = false, right = false;
  // Twelve runs flip 24 coins. The reference lives outside the loop because the engine's own
  // stream also runs on from one run to the next.
  for (int run = 0; run < 12; ++run) {
    const std::vector<Vector3> points = generator->GeneratePoints();
    ASSERT_EQ(points.size(), 5u);
    ExpectNear(points[0], Vector3(0.0f));
    for (std::size_t i = 1; i < points.size(); ++i) {
      const Vector3 leg = points[i] - points[i - 1];
      EXPECT_EQ(leg.y, 0.0f) << "heights stay 0 without useY";
      // Odd legs run forward and draw nothing; even legs run sideways and take one coin each.
      if (i % 2 == 1) {
        ExpectNear(leg, {0, 0, 25});
      } else {
        // The upper bound is exclusive, so the draw is 0 or 1: 0 goes towards -x and 1 towards +x.
        const float side = reference.Range(0, 2) == 0 ? -1.0f : 1.0f;
        ExpectNear(leg, {25 * side, 0, 0});
        (side < 0 ? left : right) = true;
      }
    }
    // Just two of the four legs run forward, so the road ends at 2 * 25 = 50 ahead.
    EXPECT_FLOAT_EQ(points.back().z, 50.0f);
  }
  EXPECT_TRUE(left && right);
}

TEST_F(ZigZagPathTest, HeightsAreDrawnForEveryLegAfterTheSide) {
  generator->useY = true;
  generator->yRandomness = 2.0f;
  // Four legs take six numbers in this order: height, coin, height, coin, height, coin would be
  // wrong; it is height, then coin and height, then height, then coin and height.
  engine::Rng reference = engine().rng();
  const std::vector<Vector3> points = generator->GeneratePoints();
  Vector3 expected(0.0f);
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (i % 2 == 1) {
      expected.z += 25.0f;
    } else {
      expected.x += 25.0f * (reference.Range(0, 2) == 0 ? -1.0f : 1.0f);
    }
    // Heights add up from point to point: with steps within 2 either way, the fifth point can lie
    // up to 8 above or below the first.
    expected.y += reference.Range(-2.0f, 2.0f);
    ExpectNear(points[i], expected);
  }
  EXPECT_NE(points.back().y, 0.0f);
}

TEST_F(ZigZagPathTest, BewelArcsByCornerDirection) {
  // Offsets are kept relative to the corner so that the rows can be read as directions; the loop
  // adds the corner's position.
  struct Case {
    const char* corner;
    Vector3 previous, next;  // relative to the corner
    float angle;
    Vector3 first, last;     // relative to the corner; both zero: no arc (all points at the origin)
    Vector3 centre;
  };
  // The radius is the generator's default. In row 4 the arc starts 5 before the corner at (30, 2,
  // 35), ends 5 to its side at (35, 2, 40) and bends round the centre (35, 2, 35).
  const float r = 5.0f;
  const Case cases[] = {
      {"from +z to +x (row 1)", {0, 0, 10}, {10, 0, 0}, 90, {0, 0, r}, {r, 0, 0}, {r, 0, r}},
      {"from +x to +z (row 2)", {10, 0, 0}, {0, 0, 10}, 90, {r, 0, 0}, {0, 0, r}, {r, 0, r}},
      {"from +x to -z (row 3)", {10, 0, 0}, {0, 0, -10}, 90, {r, 0, 0}, {0, 0, -r}, {r, 0, -r}},
      {"forward, turning to +x (row 4)", {0, 0, -10}, {10, 0, 0}, 90, {0, 0, -r}, {r, 0, 0}, {r, 0, -r}},
      {"from -x to -z (row 5)", {-10, 0, 0}, {0, 0, -10}, 90, {-r, 0, 0}, {0, 0, -r}, {-r, 0, -r}},
      {"forward, turning to -x (row 6)", {0, 0, -10}, {-10, 0, 0}, 90, {0, 0, -r}, {-r, 0, 0}, {-r, 0, -r}},
      {"from +z to -x (row 7)", {0, 0, 10}, {-10, 0, 0}, 90, {0, 0, r}, {-r, 0, 0}, {-r, 0, r}},
      {"from -x to +z (row 8)", {-10, 0, 0}, {0, 0, 10}, 90, {-r, 0, 0}, {0, 0, r}, {-r, 0, r}},
      // Diagonal neighbours fit rows 1 and 2: the first row decides.
      {"diagonal (rows 1 and 2 fit)", {10, 0, 10}, {10, 0, 10}, 90, {0, 0, r}, {r, 0, 0}, {r, 0, r}},
      // A 45-degree arc from the incoming leg stops half way round.
      {"forward, turning to +x, 45 degrees", {0, 0, -10}, {10, 0, 0}, 45, {0, 0, -r},
       {r - r * std::sqrt(0.5f), 0, -r + r * std::sqrt(0.5f)}, {r, 0, -r}},
      {"straight on", {0, 0, -10}, {0, 0, 10}, 90, {}, {}, {}},
      {"doubling back", {0, 0, -10}, {0, 0, -20}, 90, {}, {}, {}},
  };
  const Vector3 corner(30, 2, 40);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.corner);
    generator->cornerAngle = c.angle;
    // Neighbours at other heights: the arc keeps the corner's.
    const Vector3 above(0, 3, 0), below(0, -1, 0);
    // The corner is at height 2 and its neighbours at 5 and 1, so an arc that blended heights
    // would fail the check on y.
    const std::vector<Vector3> arc = generator->GenerateBewelPoints(corner + c.previous + above, corner,
                                                                    corner + c.next + below);
    // Eleven points make ten steps, which is 9 degrees each for a 90-degree arc and 4.5 for the
    // 45-degree one.
    ASSERT_EQ(arc.size(), 11u);
    // Where no row fits, the arc still has eleven points, each at the origin and not at the
    // corner.
    if (c.first == Vector3(0.0f)) {
      for (const Vector3& p : arc) EXPECT_EQ(p, Vector3(0.0f));
      continue;
    }
    ExpectNear(arc.front(), corner + c.first);
    ExpectNear(arc.back(), corner + c.last);
    for (const Vector3& p : arc) {
      EXPECT_EQ(p.y, corner.y);
      EXPECT_NEAR(glm::distance(p, corner + c.centre), r, 1e-4f);
    }
    // Even steps round the arc.
    for (std::size_t k = 2; k < arc.size(); ++k) {
      // Equal chords on one circle mean equal angles, so comparing each chord with the first is
      // enough.
      EXPECT_NEAR(glm::distance(arc[k], arc[k - 1]), glm::distance(arc[1], arc[0]), 1e-4f);
    }
  }
}

TEST_F(ZigZagPathTest, RoundedPathTakesAllButTheLastPointOfEachArc) {
  const std::vector<Vector3> points = generator->GeneratePoints();
  generator->PathPointsWithBewel(points);
  const std::vector<Vector3>& rounded = generator->beweledPathPoints;
  // Five points have three inner corners. Each arc gives ten of its eleven points, and the two
  // road ends bring the total to 32.
  ASSERT_EQ(rounded.size(), 1u + 3u * 10u + 1u);
  EXPECT_EQ(rounded.front(), points.front());
  EXPECT_EQ(rounded.back(), points.back());
  for (std::size_t corner = 1; corner <= 3; ++corner) {
    const std::vector<Vector3> arc =
        generator->GenerateBewelPoints(points[corner - 1], points[corner], points[corner + 1]);
    // The leading 1 skips the road's first point, so the second corner's arc starts at index 11.
    for (std::size_t k = 0; k < 10; ++k) EXPECT_EQ(rounded[1 + (corner - 1) * 10 + k], arc[k]) << corner << ":" << k;
  }
  // Made afresh on every run, not added to.
  generator->PathPointsWithBewel({{0, 0, 0}, {0, 0, 5}});
  EXPECT_EQ(rounded.size(), 2u);
}

TEST_F(ZigZagPathTest, PathRunsThroughTheRoundedPointsAndTheBuilderMakesTheRoad) {
  Frames(1);  // the builder's first road, of the empty path
  // Read after the first frame, so that the later rise by one belongs to GeneratePath alone.
  const std::uint64_t built = builder->buildCount();
  generator->GeneratePath();

  const engine::BezierPath& bezier = creator->bezierPath();
  EXPECT_FALSE(bezier.isClosed());
  EXPECT_EQ(bezier.anchors(), generator->beweledPathPoints);
  // Such short control arms keep the curve close to the straight lines between the points, which
  // the distance check further down depends on.
  EXPECT_FLOAT_EQ(bezier.autoControlLength(), 0.01f);
  pathkit::ExpectNormalsUp(creator->path());
  EXPECT_FLOAT_EQ(creator->maxAngleError(), 45.0f);
  EXPECT_TRUE(builder->flatSurface());
  EXPECT_FLOAT_EQ(builder->textureTiling(), 100.0f);
  EXPECT_FLOAT_EQ(builder->roadWidth(), 3.0f);
  // The path keeps to its points: it passes within a hair of every rounded point.
  for (const Vector3& p : generator->beweledPathPoints) {
    EXPECT_LT(glm::distance(creator->path().GetClosestPointOnPath(p), p), 1e-3f);
  }

  EXPECT_EQ(builder->buildCount(), built) << "the generator leaves the building to the builder";
  Frames(1);
  EXPECT_EQ(builder->buildCount(), built + 1);
  // A flat road has two vertices for each path point, one on either edge.
  EXPECT_EQ(builder->mesh()->vertices().size(), 2 * creator->localPath().numPoints());
}

TEST_F(ZigZagPathTest, TwoPointsMakeAStraightRoad) {
  generator->amountOfPoints = 2;
  generator->GeneratePath();
  ASSERT_EQ(generator->beweledPathPoints.size(), 2u);
  // With two points the whole length of 100 is one forward leg, and there is no corner to round.
  EXPECT_EQ(generator->beweledPathPoints[1], Vector3(0, 0, 100));
  const engine::VertexPath& path = creator->path();
  EXPECT_NEAR(path.length(), 100.0f, 1e-3f);
  for (const Vector3& p : path.points()) {
    EXPECT_NEAR(p.x, 0.0f, 1e-5f);
    EXPECT_NEAR(p.y, 0.0f, 1e-5f);
  }
  // Fewer points than two still give the two ends.
  generator->amountOfPoints = 0;
  EXPECT_EQ(generator->GeneratePoints(), (std::vector<Vector3>{{0, 0, 0}, {0, 0, 100}}));
}

TEST_F(ZigZagPathTest, EndsForAChainAreTheRoadsEndsInTheWorld) {
  road->SetPosition({3, 0, -4});
  generator->GeneratePath();
  const engine::VertexPath& path = creator->path();
  // The first point is the road's local origin, so the start in the world is the road node's own
  // position.
  ExpectNear(generator->GetStartPoint(), {3, 0, -4});
  // The arcs make the road shorter than its legs: the end is at its full length, the last point.
  EXPECT_LT(path.length(), 99.0f);
  // The legs add up to 100, but each of the three arcs swaps 10 of leg for a quarter circle of
  // about 7.85. The road is thus about 93.6 long, and its end must be found from the path's
  // length.
  ExpectNear(generator->GetEndPoint(), road->TransformPoint(generator->beweledPathPoints.back()), 1e-3f);
  // The last leg runs sideways; the rotation looks along it.
  const float side = generator->beweledPathPoints.back().x > generator->beweledPathPoints.end()[-2].x ? 1.0f : -1.0f;
  // The looser tolerance has a cause: the arc's last point is dropped, so the final stretch starts
  // about 0.06 off the leg's line and runs about 20.8, a slant of roughly 0.003.
  ExpectNear(generator->GetEndRotation() * engine::math::kForward, {side, 0, 0}, 5e-3f);
  ExpectNear(generator->GetStartRotation() * engine::math::kForward, {0, 0, 1}, 1e-3f);
}
