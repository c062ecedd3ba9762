/*
 * Checks how a generator draws random anchor points, turns them into a curve and a road mesh, and
 * answers where the road starts and ends. GeneratePoints only returns points, while GeneratePath
 * also sets the creator's path and has the builder make the mesh in the same call. The start and
 * end queries read the path already laid, so GeneratePath has to run before them.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/kit/paths/AutoPathGenerator.h"
#include "tests/game/kit/paths/PathKitFixture.h"

using engine::Vector2;
using engine::Vector3;
namespace math = engine::math;

using AutoPathTest = RoadNodeTest<AutoPathGenerator>;

TEST_F(AutoPathTest, PointsStepAlongZWithXThenYDrawnForEach) {
  generator->xRandomness = 4.0f;
  generator->yRandomness = 1.5f;
  // A copy of the engine's generator, taken before the points are drawn, so it replays the same
  // numbers. Copied afterwards, it would be out of step.
  engine::Rng reference = engine().rng();
  const std::vector<Vector3> points = generator->GeneratePoints();
  ASSERT_EQ(points.size(), 5u);
  EXPECT_EQ(points[0], Vector3(0.0f));
  // The first point stays at the origin and uses no draws. Four steps of 25 then reach z = 100.
  for (std::size_t i = 1; i < points.size(); ++i) {
    const float x = reference.Range(-4.0f, 4.0f);
    const float y = reference.Range(-1.5f, 1.5f);
    EXPECT_EQ(points[i], Vector3(x, y, 25.0f * static_cast<float>(i))) << i;
  }

  // Even one requested point gives two, the second at the full length.
  generator->amountOfPoints = 1;
  generator->pathLength = 30.0f;
  const std::vector<Vector3> two = generator->GeneratePoints();
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[1].z, 30.0f);
}

TEST_F(AutoPathTest, GeneratePathLaysTheRoadAtOnce) {
  generator->xRandomness = 6.0f;
  generator->yRandomness = 2.0f;
  generator->roadWidth = 4.0f;
  generator->pathLength = 60.0f;
  generator->GeneratePath();

  EXPECT_EQ(generator->path.get(), creator);
  const engine::BezierPath& bezier = creator->bezierPath();
  EXPECT_FALSE(bezier.isClosed());
  EXPECT_EQ(bezier.numAnchors(), 5u);
  EXPECT_FLOAT_EQ(bezier.autoControlLength(), 0.3f);
  pathkit::ExpectNormalsUp(creator->path());
  EXPECT_FLOAT_EQ(bezier.anchor(4).z, 60.0f);

  // Built now, without a frame, from the path as it is.
  ASSERT_EQ(builder->buildCount(), 1u);
  EXPECT_TRUE(builder->flatSurface());
  EXPECT_FLOAT_EQ(builder->textureTiling(), 60.0f);
  const engine::Mesh& mesh = *builder->mesh();
  const engine::VertexPath& path = creator->localPath();
  ASSERT_EQ(mesh.vertices().size(), 2 * path.numPoints());
  // Starts below zero so that a first v of 0 passes the strict comparison.
  float previousV = -1.0f;
  bool climbs = false;
  for (std::size_t i = 0; i < path.numPoints(); ++i) {
    const Vector3 left = mesh.vertices()[2 * i], right = mesh.vertices()[2 * i + 1];
    EXPECT_NEAR(glm::distance(left, right), 4.0f, 1e-4f);
    EXPECT_NEAR(left.y, right.y, 1e-5f) << "level across";
    ExpectNear(mesh.normals()[2 * i], math::kUp);
    EXPECT_GT(mesh.uv()[2 * i].y, previousV);
    previousV = mesh.uv()[2 * i].y;
    climbs = climbs || std::fabs(left.y) > 0.1f;
  }
  EXPECT_TRUE(climbs) << "the heights were drawn";
  // v is distance over tiling, so a road that winds over 60 units of z ends slightly above 1.
  EXPECT_NEAR(previousV, path.length() / 60.0f, 1e-5f);
  Frames(1);
  EXPECT_EQ(builder->buildCount(), 1u) << "nothing left to build";
}

TEST_F(AutoPathTest, StartAndEndFollowTheNodeAndClampToTheRoad) {
  road->SetPosition({5, 1, 2});
  road->SetEulerAngles({0, 90, 0});  // forward is +x
  generator->GeneratePath();        // no randomness: a straight road of 100
  struct Case {
    float pathLength, along;
  };
  for (const Case c : {Case{100, 100}, Case{40, 40}, Case{500, 100}, Case{-3, 0}}) {
    // The road is not laid again: pathLength now only picks the distance along the existing 100
    // units. 40 gives x = 45, 500 stops at 105 and -3 at 5.
    generator->pathLength = c.pathLength;
    ExpectNear(generator->GetEndPoint(), Vector3(5 + c.along, 1, 2), 1e-3f);
  }
  ExpectNear(generator->GetStartPoint(), {5, 1, 2});
  for (const engine::Quaternion& q : {generator->GetStartRotation(), generator->GetEndRotation()}) {
    ExpectNear(q * math::kForward, {1, 0, 0});
    // Upright, without a roll: the node's own orientation.
    EXPECT_NEAR(glm::dot(q * math::kUp, math::kUp), 1.0f, 1e-4f);
    pathkit::ExpectSameRotation(q, road->rotation());
  }
}

TEST_F(AutoPathTest, WithoutAPathObjectNothingIsMade) {
  engine::Destroy(creator);
  generator->GeneratePath();
  EXPECT_TRUE(pathkit::Warned(engine(), "AutoPathGenerator on 'Road' has no PathCreator on its node: no path is made"));
  EXPECT_EQ(builder->mesh(), nullptr);
  // With no path to measure along, the end is the node's own position.
  ExpectNear(generator->GetEndPoint(), road->position());
}
