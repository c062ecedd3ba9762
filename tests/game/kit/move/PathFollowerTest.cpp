// Riding a path: the follower's speed, turning and end, what keeps it still, and the
// detector that hands it the path under the way ahead.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/math/Math.h"
#include "engine/path/PathCreator.h"
#include "engine/physics/BoxCollider.h"
#include "game/kit/move/PathDetector.h"
#include "game/kit/move/PathFollower.h"
#include "game/kit/move/RigidMove.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PhysicsFixture.h"

using engine::Vector3;

namespace {

constexpr float kRun = 15.0f / 60.0f;  // the default speed's run in one frame

float Yaw(const engine::Quaternion& q) {
  const float y = engine::math::ToEuler(q).y;
  return y > 180.0f ? y - 360.0f : y;
}

}  // namespace

// A rider at the origin: a PathFollower on it, a mover on a child that may always move
// (constantForward, started), and a PathDetector when asked; paths are added as roads.
class PathFollowerTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Load("ride", [&](engine::Scene& s) { scene = &s; });
  }

  PathFollower& Rider(bool withDetector = false, bool withMover = true) {
    rider = &scene->CreateRoot("rider");
    // The mover first: components added at run time are created at once, and the follower
    // looks for its mover at creation.
    if (withMover) {
      mover = &rider->CreateChild("mover").AddComponent<RigidMove>();
      mover->moveData.constantForward = true;
      mover->StartMovement();
    }
    PathFollower& follower = rider->AddComponent<PathFollower>();
    if (withDetector) rider->AddComponent<PathDetector>();
    return follower;
  }

  // A path through the anchors, on a root of its own.
  engine::PathCreator& Road(std::vector<Vector3> anchors) {
    engine::Node& node = scene->CreateRoot("road");
    return node.AddComponent<engine::PathCreator>(engine::BezierPath(std::move(anchors)));
  }
  // A box 4 wide on `node`, its top 0.1 below y = 0, from `from` to `to` along z.
  static void Ground(engine::Node& node, float from, float to) {
    node.AddComponent<engine::BoxCollider>(Vector3(0, -0.6f, (from + to) * 0.5f), Vector3(4, 1, to - from));
  }

  engine::Scene* scene = nullptr;
  engine::Node* rider = nullptr;
  RigidMove* mover = nullptr;
};

TEST_F(PathFollowerTest, RunsAlongItsPathAtTheMoversSpeedAndStopsAtTheEnd) {
  engine::PathCreator& road = Road({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
  PathFollower& follower = Rider();
  follower.UpdatePath(&road);
  for (int frame = 1; frame <= 60; ++frame) {
    Frames(1);
    ASSERT_NEAR(rider->position().z, frame * kRun, 1e-3f) << "frame " << frame;
  }
  mover->ChangeSpeed(2.0f);
  Frames(30);
  ExpectNear(rider->position(), {0, 0, 20}, 1e-3f);
  EXPECT_NEAR(follower.distance(), 20.0f, 1e-3f);
  Frames(10);
  ExpectNear(rider->position(), {0, 0, 20}, 1e-3f);
}

TEST_F(PathFollowerTest, TurnsToThePathAndRidesOnIt) {
  // Along +x: the rider starts facing +z and first turns, gathering speed as it does.
  engine::PathCreator& road = Road({{0, 0, 0}, {30, 0, 0}, {60, 0, 0}});
  PathFollower& follower = Rider();
  follower.UpdatePath(&road);
  Frames(120);
  EXPECT_NEAR(Yaw(rider->rotation()), 90.0f, 0.01f);
  EXPECT_NEAR(rider->position().z, 0.0f, 1e-3f);
  const float before = rider->position().x;
  Frames(1);
  EXPECT_NEAR(rider->position().x - before, kRun, 1e-3f);
}

TEST_F(PathFollowerTest, StaysWhereItIsWithoutAPathAMoverOrLeaveToMove) {
  struct Case {
    std::string name;
    bool path;
    bool mover;
    bool started;
  };
  for (const Case& c : {Case{"no path yet", false, true, true}, Case{"no mover", true, false, false},
                        Case{"a mover not started", true, true, false}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    engine::PathCreator& road = Road({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
    PathFollower& follower = Rider(false, c.mover);
    if (c.mover && !c.started) mover->StopMovement();
    rider->SetPosition({1, 2, 3});
    rider->SetRotation(engine::math::FromEuler({0, 30, 0}));
    if (c.path) follower.UpdatePath(&road);
    Frames(30);
    EXPECT_EQ(rider->position(), Vector3(1, 2, 3));
    EXPECT_NEAR(Yaw(rider->rotation()), 30.0f, 1e-4f);
  }
}

TEST_F(PathFollowerTest, AChangeOfPathStartsAtItsPointNearestTheRider) {
  engine::PathCreator& first = Road({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
  engine::PathCreator& second = Road({{3, 0, 0}, {3, 0, 10}, {3, 0, 20}});
  PathFollower& follower = Rider();
  rider->SetPosition({0.5f, 0, 7});
  follower.UpdatePath(&first);
  EXPECT_EQ(follower.currentPath(), &first);
  EXPECT_NEAR(follower.distance(), 7.0f, 1e-3f);
  Frames(4);
  EXPECT_NEAR(follower.distance(), 8.0f, 1e-3f);
  // The same path again, or none, changes nothing.
  follower.UpdatePath(&first);
  follower.UpdatePath(nullptr);
  EXPECT_EQ(follower.currentPath(), &first);
  EXPECT_NEAR(follower.distance(), 8.0f, 1e-3f);
  follower.UpdatePath(&second);
  EXPECT_EQ(follower.currentPath(), &second);
  EXPECT_NEAR(follower.distance(), 8.0f, 1e-3f);
  Frames(1);
  EXPECT_NEAR(rider->position().x, 3.0f, 1e-3f) << "onto the new path at once at this speed";
}

// Road A has its ground on the path's own node, road B on a child of its node; beyond B lies
// ground with no path.
TEST_F(PathFollowerTest, DetectorHandsOverThePathUnderTheWayAhead) {
  engine::PathCreator& a = Road({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
  Ground(a.node(), -1, 10);
  engine::PathCreator& b = Road({{0, 0, 10}, {0, 0, 20}, {0, 0, 30}});
  Ground(b.node().CreateChild("ground"), 10, 30);
  Ground(scene->CreateRoot("plain ground"), 30, 40);
  PathFollower& follower = Rider(true);

  Frames(1);  // the follower runs before the detector: the path arrives for the next frame
  EXPECT_EQ(follower.currentPath(), &a);
  EXPECT_EQ(rider->position(), Vector3(0.0f));
  float switchedAt = -1.0f;
  for (int i = 0; i < 240 && switchedAt < 0.0f; ++i) {
    const float z = rider->position().z;
    Frames(1);
    if (follower.currentPath() == &b) switchedAt = z;
  }
  // Handed over when the point one unit ahead left A's ground.
  EXPECT_NEAR(switchedAt, 9.0f, kRun + 1e-3f);
  Frames(240);
  EXPECT_EQ(follower.currentPath(), &b);
  ExpectNear(rider->position(), {0, 0, 30}, 1e-3f);
}
