// The scene helpers: ground test reach and mask, debug overlay marks, spinning about own
// axes, locked world rotation, following a target after the frame's updates.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/math/Trig.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/DebugLines.h"
#include "game/kit/helpers/GroundChecker.h"
#include "game/kit/helpers/PointDrawer.h"
#include "game/kit/helpers/RotatingObjectModule.h"
#include "game/kit/helpers/RotationLockerModule.h"
#include "game/kit/helpers/TargetFollower.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PhysicsFixture.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

// Whether two rotations turn alike (q and -q are the same turn).
void ExpectSameTurn(const Quaternion& actual, const Quaternion& expected, float tolerance = 1e-4f) {
  // For unit quaternions the dot product is the cosine of half the angle between them, so a
  // tolerance of 1e-4 allows about 1.6 degrees.
  EXPECT_NEAR(std::fabs(glm::dot(actual, expected)), 1.0f, tolerance)
      << "actual euler " << engine::math::ToEuler(actual).x << ", " << engine::math::ToEuler(actual).y << ", "
      << engine::math::ToEuler(actual).z;
}

// Moves its node by `step` in every per-frame update.
class Walker : public engine::Component {
 public:
  Vector3 step{0.0f};

 protected:
  // The step is not scaled by time, so positions follow from counting frames: four steps of 0.5
  // make 2.
  void OnUpdate() override { node().SetPosition(node().position() + step); }
};

}  // namespace

class HelpersTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Load("helpers", [&](engine::Scene& s) { scene = &s; });
  }
  // Gives a table case a scene of its own within one test. Node references from before the call
  // must not be used after it. The framework's TearDown at the end then pairs with the last SetUp.
  void Restart() {
    TearDown();
    SetUp();
  }
  engine::Node& Root(const std::string& name, const Vector3& position = Vector3(0.0f)) {
    engine::Node& node = scene->CreateRoot(name);
    node.SetPosition(position);
    return node;
  }
  const engine::DebugLines& Overlay() { return engine().Service<engine::DebugLines>(); }

  engine::Scene* scene = nullptr;
};

// The ray starts 0.2 above the node and is 0.3 long: ground reaches it down to 0.1 below.
TEST_F(HelpersTest, GroundCheckerFindsGroundDownToATenthBelowTheNode) {
  struct Case {
    float groundTop;  // relative to the node
    int layer;
    bool grounded;
  };
  // With the checker at 5 the ray ends at 4.9, so a top at 4.901 is met and one at 4.899 is not.
  // The last case has ground in reach, but on a layer outside the mask.
  for (const Case& c : {Case{0.15f, 3, true}, Case{0.0f, 3, true}, Case{-0.05f, 3, true}, Case{-0.099f, 3, true},
                        Case{-0.101f, 3, false}, Case{-1.0f, 3, false}, Case{0.0f, 4, false}}) {
    SCOPED_TRACE(testing::Message() << "ground top " << c.groundTop << " on layer " << c.layer);
    Restart();
    // The box is 1 high and centred on its node, so the node sits half a unit below the wanted
    // top: 0.15 gives a centre at 4.65 and a top at 5.15, still under the ray's start at 5.2.
    engine::Node& ground = Root("ground", {0, 5 + c.groundTop - 0.5f, 0});
    ground.SetLayer(c.layer);
    ground.AddComponent<engine::BoxCollider>(Vector3(0.0f), Vector3(4, 1, 4));
    GroundChecker& checker = Root("checker", {0, 5, 0}).AddComponent<GroundChecker>();
    checker.groundMask = engine::LayerMask::Of(3);
    // IsGrounded reports the latest test, which runs with a frame, and holds true until then.
    EXPECT_TRUE(checker.IsGrounded()) << "before its first test";
    Frames(1);
    EXPECT_EQ(checker.IsGrounded(), c.grounded);
  }
}

TEST_F(HelpersTest, GroundCheckerMarksItsRayInBlackWhenAsked) {
  engine::Node& node = Root("checker", {1, 2, 3});
  GroundChecker& checker = node.AddComponent<GroundChecker>();
  // drawDebug is left alone here, so the line also shows that marking is on by default.
  Frames(1);
  ASSERT_EQ(Overlay().lines().size(), 1u);
  const engine::DebugLine& line = Overlay().lines()[0];
  ExpectNear(line.from, {1, 2.2f, 3});
  ExpectNear(line.to, {1, 1.2f, 3});
  EXPECT_EQ(line.color, engine::Vector4(0, 0, 0, 1));
  EXPECT_FALSE(checker.IsGrounded()) << "an empty mask finds nothing";

  checker.drawDebug = false;
  Frames(1);
  EXPECT_TRUE(Overlay().lines().empty()) << "last frame's line is gone";
}

TEST_F(HelpersTest, PointDrawerMarksItsNodeEveryFrameInItsColour) {
  engine::Node& node = Root("point", {4, 5, 6});
  // No field is set at first, so the checks up to the change below pin the defaults. Later values
  // must take effect on the next frame, without adding the component again.
  PointDrawer& drawer = node.AddComponent<PointDrawer>();
  Frames(3);
  // Only this frame's mark: the overlay does not pile up.
  ASSERT_EQ(Overlay().spheres().size(), 1u);
  const engine::DebugSphere& sphere = Overlay().spheres()[0];
  ExpectNear(sphere.center, {4, 5, 6});
  EXPECT_EQ(sphere.radius, 0.5f);
  EXPECT_EQ(sphere.color, engine::Vector4(0, 0, 1, 1));
  EXPECT_FALSE(sphere.wired);

  drawer.isWired = true;
  drawer.range = 2.0f;
  drawer.gizmosColor = {1, 0, 0, 0.5f};
  node.SetPosition({0, 1, 0});
  Frames(1);
  ASSERT_EQ(Overlay().spheres().size(), 1u);
  EXPECT_TRUE(Overlay().spheres()[0].wired);
  EXPECT_EQ(Overlay().spheres()[0].radius, 2.0f);
  EXPECT_EQ(Overlay().spheres()[0].color, engine::Vector4(1, 0, 0, 0.5f));
  ExpectNear(Overlay().spheres()[0].center, {0, 1, 0});

  // An inactive node adds no mark, and the sphere of the frame before does not linger.
  node.SetActive(false);
  Frames(1);
  EXPECT_TRUE(Overlay().spheres().empty());
}

// A node tilted first, so that turning about its own axes and about the world's differ.
TEST_F(HelpersTest, RotatingObjectModuleSpinsAboutTheNodesOwnAxes) {
  struct Case {
    Vector3 speed;
    Vector3 axis;  // local
    float degreesPerSecond;
  };
  for (const Case& c : {Case{{0, 90, 0}, {0, 1, 0}, 90}, Case{{45, 0, 0}, {1, 0, 0}, 45},
                        Case{{0, 0, -30}, {0, 0, 1}, -30}}) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed.x << ", " << c.speed.y << ", " << c.speed.z);
    Restart();
    engine::Node& parent = Root("parent");
    // Under a turned parent, local and world axes differ, so a spin about world axes would miss
    // the local rotation expected below.
    parent.SetRotation(engine::math::FromEuler({0, 0, 40}));
    engine::Node& node = parent.CreateChild("spinner");
    const Quaternion tilt = engine::math::FromEuler({30, 0, 0});
    node.SetLocalRotation(tilt);
    node.AddComponent<RotatingObjectModule>().rotationSpeed = c.speed;
    Frames(90);  // 1.5 s
    // At 90 degrees per second, 1.5 s make 135 degrees; -30 about z makes -45.
    const float angle = c.degreesPerSecond * 1.5f * engine::math::kDeg2Rad;
    // Multiplying on the right turns about the node's own axes; on the left it would turn about
    // the parent's. A turn about x commutes with the tilt about x, so the y and z cases tell the
    // two apart.
    ExpectSameTurn(node.localRotation(), tilt * engine::math::AngleAxis(angle, c.axis));
    // Many small turns multiplied together can drift from unit length, which the comparison above
    // relies on.
    EXPECT_NEAR(glm::length(node.localRotation()), 1.0f, 1e-5f);
  }
}

TEST_F(HelpersTest, RotationLockerHoldsTheWorldRotationUnderATurningParent) {
  engine::Node& parent = Root("parent");
  parent.AddComponent<RotatingObjectModule>().rotationSpeed = {20, 70, 0};
  engine::Node& locked = parent.CreateChild("locked");
  locked.AddComponent<RotationLockerModule>().targetRot = {10, 200, -30};
  const Quaternion target = engine::math::FromEuler({10, 200, -30});
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    ExpectSameTurn(locked.rotation(), target);
  }
  // Under a parent at rest the lock would prove nothing. A dot of 0.99 means about 16 degrees, and
  // half a second at this speed turns the parent by about 36.
  EXPECT_LT(std::fabs(glm::dot(parent.rotation(), Quaternion(1, 0, 0, 0))), 0.99f) << "the parent did turn";
}

TEST_F(HelpersTest, TargetFollowerEndsEachFrameOnItsTarget) {
  // The follower comes first in the update order, the walking target after it: the follow
  // still sees where the target ended the frame.
  engine::Node& follower = Root("follower", {9, 9, 9});
  TargetFollower& follow = follower.AddComponent<TargetFollower>();
  engine::Node& target = Root("target", {1, 0, 0});
  target.AddComponent<Walker>().step = {0, 0, 0.5f};
  follow.targetTransform = &target;
  // A follower that copied the position during its own update would stop at z = 0, one step
  // behind.
  Frames(1);
  ExpectNear(follower.position(), {1, 0, 0.5f});
  Frames(3);
  ExpectNear(follower.position(), {1, 0, 2});

  // Destroyed: the follower stays where it was.
  engine::Destroy(target);
  Frames(2);
  ExpectNear(follower.position(), {1, 0, 2});

  // No target at all: nothing moves it.
  follow.targetTransform = nullptr;
  follower.SetPosition({-3, 0, 0});
  Frames(2);
  ExpectNear(follower.position(), {-3, 0, 0});
}

TEST_F(HelpersTest, TargetFollowerUnderAParentTakesTheTargetsWorldPosition) {
  // Moved and turned so that local and world positions differ: writing (1, 2, 3) as the local
  // position would put the follower at (13, 2, -1).
  engine::Node& parent = Root("parent", {10, 0, 0});
  parent.SetRotation(engine::math::FromEuler({0, 90, 0}));
  engine::Node& follower = parent.CreateChild("follower");
  follower.AddComponent<TargetFollower>().targetTransform = &Root("target", {1, 2, 3});
  Frames(1);
  ExpectNear(follower.position(), {1, 2, 3});
}
