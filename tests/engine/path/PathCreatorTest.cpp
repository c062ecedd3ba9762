/*
 * Checks that PathCreator samples its curve in the node's own space and also offers it in world
 * space, following the node and its parents. The tests change a transform, the curve or a setting
 * and then query, with no frame run in between, so a query itself has to bring stale results up to
 * date.
 */
#include <gtest/gtest.h>

#include "engine/path/PathCreator.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PathTestSupport.h"

using engine::BezierPath;
using engine::EndOfPathInstruction;
using engine::Node;
using engine::PathCreator;
using engine::Vector3;
namespace math = engine::math;

// A route-like set-up: a loop on a node under a turning parent.
class PathCreatorTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Load("paths", [&](engine::Scene& s) {
      boiler = &s.CreateRoot("boiler");
      route = &boiler->CreateChild("route");
      route->SetLocalPosition({0, 3, 0});
      // The circle starts at (2,0,0) in the node's space. With the node 3 above its parent, the
      // world path starts at (2,3,0).
      creator = &route->AddComponent<PathCreator>(BezierPath(pathtest::CirclePoints(12, 2.0f), true));
    });
  }
  Node* boiler = nullptr;
  Node* route = nullptr;
  PathCreator* creator = nullptr;
};

TEST_F(PathCreatorTest, WorldPathFollowsTheNodeAndItsParents) {
  const float localLength = creator->localPath().length();
  ExpectNear(creator->path().GetPointAtDistance(0.0f), {2, 3, 0});
  EXPECT_NEAR(creator->path().length(), localLength, 1e-4f);

  boiler->SetLocalEulerAngles({0, 90, 0});
  boiler->SetLocalScale(Vector3(1.5f));
  boiler->SetLocalPosition({1, 0, 0});
  const auto& world = creator->path();
  ExpectNear(world.GetPointAtDistance(0.0f), route->TransformPoint({2, 0, 0}));
  EXPECT_NEAR(world.length(), 1.5f * localLength, 1e-3f);
  const float d = 0.3f * localLength;
  // Under a uniform scale of 1.5, local distance d lies at world distance 1.5 d, so both sides
  // name the same point of the loop.
  ExpectNear(world.GetPointAtDistance(1.5f * d), route->TransformPoint(creator->localPath().GetPointAtDistance(d)), 1e-3f);
  // The parent's turn is about the y axis, so the loop stays level and its up stays world up.
  ExpectNear(world.GetRotationAtDistance(1.5f * d) * math::kUp, math::kUp, 1e-4f);
  // Closest distance of a world point, in world units.
  EXPECT_NEAR(world.GetClosestDistanceAlongPath(world.GetPointAtDistance(4.0f, EndOfPathInstruction::Stop)), 4.0f, 1e-3f);
}

TEST_F(PathCreatorTest, EditsAndSettingsAreSampledAgain) {
  const std::size_t before = creator->localPath().numPoints();
  // The edit goes straight to the curve through the returned reference. Nothing tells the creator
  // of it afterwards, yet the next query must sample again.
  creator->bezierPath().SetAnchor(0, {3, 0, 0});
  ExpectNear(creator->localPath().GetPointAtDistance(0.0f), {3, 0, 0});
  ExpectNear(creator->path().GetPointAtDistance(0.0f), {3, 3, 0});

  // A wider angle allowed between neighbouring vertices needs fewer of them.
  creator->SetMaxAngleError(10.0f);
  EXPECT_LT(creator->localPath().numPoints(), before);

  creator->SetBezierPath(BezierPath({{0, 0, 0}, {0, 0, 5}}));
  EXPECT_FALSE(creator->path().isClosedLoop());
  EXPECT_NEAR(creator->path().length(), 5.0f, 1e-4f);
  // Stop holds the full length at the far end; with Loop, that distance would be the start again.
  ExpectNear(creator->path().GetPointAtDistance(5.0f, EndOfPathInstruction::Stop), {0, 3, 5});
}

// The world view hears of each move after the query before it: moves of the node, of a
// parent, a reparenting, and a move back to a pose the view was once made for.
TEST_F(PathCreatorTest, WorldPathFollowsEveryMoveBetweenQueries) {
  ExpectNear(creator->path().GetPointAtDistance(0.0f), {2, 3, 0});
  route->SetLocalPosition({0, 4, 0});
  ExpectNear(creator->path().GetPointAtDistance(0.0f), {2, 4, 0});
  boiler->SetLocalPosition({1, 0, 0});
  ExpectNear(creator->path().GetPointAtDistance(0.0f), {3, 4, 0});
  Node& other = boiler->scene()->CreateRoot("other");
  other.SetLocalPosition({0, 0, 7});
  // False keeps the local pose: (0,4,0) under a parent at (0,0,7) puts the circle's start (2,0,0)
  // at (2,4,7).
  route->SetParent(&other, false);
  ExpectNear(creator->path().GetPointAtDistance(0.0f), {2, 4, 7});
  // Three changes without a query between them; the single query after them has to reflect them
  // together.
  route->SetParent(boiler, false);
  route->SetLocalPosition({0, 3, 0});
  boiler->SetLocalPosition({0, 0, 0});
  ExpectNear(creator->path().GetPointAtDistance(0.0f), {2, 3, 0});
}
