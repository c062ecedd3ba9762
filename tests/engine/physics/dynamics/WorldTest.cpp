// The world around the bodies: static colliders mirrored as they come, move, change and go;
// colliders that belong to bodies; triggers; bodies left out for want of a shape; and
// bodies, joints and scenes destroyed while the world runs.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/dynamics/Joint.h"
#include "tests/engine/physics/dynamics/DynamicsFixture.h"

using engine::BoxCollider;
using engine::Joint;
using engine::MeshCollider;
using engine::Rigidbody;
using engine::Vector3;

namespace {

constexpr float kGravity = 9.81f;

// A square of two triangles in the xz plane, 20 across, at the node's height.
std::shared_ptr<const engine::TriangleMesh> Square() {
  return std::make_shared<const engine::TriangleMesh>(engine::TriangleMesh{
      {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2}});
}

}  // namespace

TEST_F(DynamicsTest, StaticCollidersAreMirroredAsTheyMoveChangeAndGo) {
  BoxCollider& floor = Floor(0.0f);
  Rigidbody& body = Box({0, 3, 0});
  Seconds(4.0f);  // at rest long enough to sleep
  EXPECT_NEAR(body.node().position().y, 0.5f, 0.02f);

  floor.node().SetLocalPosition({0, -1.5f, 0});  // moved: the sleeping body follows it down
  Seconds(2.0f);
  EXPECT_NEAR(body.node().position().y, -0.5f, 0.02f);

  floor.SetCenter({0, -1, 0});  // reshaped in place
  Seconds(2.0f);
  EXPECT_NEAR(body.node().position().y, -1.5f, 0.02f);

  floor.node().SetLayer(7);  // every layer collides with every other
  Seconds(1.0f);
  EXPECT_NEAR(body.node().position().y, -1.5f, 0.02f);

  floor.SetEnabled(false);
  Seconds(0.5f);
  EXPECT_LT(body.node().position().y, -2.0f);
  floor.node().SetLocalPosition({0, -10.5f, 0});
  floor.SetEnabled(true);  // back, lower down
  Seconds(3.0f);
  EXPECT_NEAR(body.node().position().y, -10.5f, 0.02f);

  floor.SetIsTrigger(true);  // a trigger is not mirrored
  Seconds(1.0f);
  EXPECT_LT(body.node().position().y, -12.0f);
}

TEST_F(DynamicsTest, ABodyRestsOnAStaticMeshAndAMeshOfNoAreaIsNotThere) {
  engine::Node& ground = root->CreateChild("ground");
  ground.AddComponent<MeshCollider>(Square());
  engine::Node& flat = root->CreateChild("flat");
  flat.SetLocalPosition({30, 0, 0});
  flat.AddComponent<MeshCollider>(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, std::vector<std::uint32_t>{0, 1, 2});
  Rigidbody& onMesh = Box({0, 2, 0});
  Rigidbody& onNothing = Box({31, 2, 0});
  Seconds(3.0f);
  EXPECT_NEAR(onMesh.node().position().y, 0.5f, 0.02f);
  EXPECT_LT(onNothing.node().position().y, -10.0f);
}

TEST_F(DynamicsTest, CollidersUnderABodyAreItsOwnAndTriggersPassThrough) {
  Floor(0.0f);
  // A body with a collider on a child node: the child is the body's, not a static floor
  // under it, so the body falls freely.
  Rigidbody& owner = Box({0, 50, 0});
  engine::Node& part = owner.node().CreateChild("part");
  part.SetLocalPosition({0, -1, 0});
  part.AddComponent<BoxCollider>();
  // A body whose collider is a trigger falls through the floor.
  Rigidbody& ghost = Box({5, 2, 0});
  ghost.GetComponent<BoxCollider>()->SetIsTrigger(true);
  // A kinematic trigger body (a closed ragdoll's part) is no obstacle to a dynamic one.
  Rigidbody& closedPart = Box({10, 1, 0});
  closedPart.SetIsKinematic(true);
  closedPart.GetComponent<BoxCollider>()->SetIsTrigger(true);
  Rigidbody& falling = Box({10, 3, 0});
  // The collider of a disabled body is a static collider like any other.
  Rigidbody& stand = Box({15, 1, 0});
  stand.SetEnabled(false);
  Rigidbody& onStand = Box({15, 3, 0});

  Seconds(1.0f);
  EXPECT_NEAR(owner.velocity().y, -kGravity * 1.0f, 1e-3f);
  EXPECT_LT(ghost.node().position().y, -1.0f);
  EXPECT_NEAR(falling.node().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(onStand.node().position().y, 2.0f, 0.02f);
  EXPECT_EQ(stand.node().position(), Vector3(15, 1, 0));
}

TEST_F(DynamicsTest, ABodyWithoutAUsableColliderIsLeftOutUntilItHasOne) {
  // Added before its collider, as code may do: no warning, in the world once both are there.
  engine::Node& late = root->CreateChild("late");
  late.SetLocalPosition({0, 10, 0});
  Rigidbody& lateBody = late.AddComponent<Rigidbody>();
  EXPECT_FALSE(lateBody.inWorld());
  late.AddComponent<BoxCollider>();
  Frames(1);
  EXPECT_TRUE(lateBody.inWorld());

  engine::Node& bare = root->CreateChild("bare");
  Rigidbody& bareBody = bare.AddComponent<Rigidbody>();
  Frames(3);
  EXPECT_FALSE(bareBody.inWorld());
  EXPECT_EQ(WarningsContaining("'bare' is left out of the dynamics world"), 1);

  // A dynamic mesh is refused; as a kinematic body it is welcome.
  engine::Node& meshNode = root->CreateChild("mesh");
  meshNode.AddComponent<MeshCollider>(Square());
  Rigidbody& meshBody = meshNode.AddComponent<Rigidbody>();
  Frames(1);
  EXPECT_FALSE(meshBody.inWorld());
  EXPECT_EQ(WarningsContaining("a mesh collider can only be kinematic"), 1);
  meshBody.SetIsKinematic(true);
  EXPECT_TRUE(meshBody.inWorld());

  // Its collider disabled, a body leaves; enabled again, it comes back where its node is.
  BoxCollider& collider = *late.GetComponent<BoxCollider>();
  collider.SetEnabled(false);
  Frames(1);
  EXPECT_FALSE(lateBody.inWorld());
  late.SetLocalPosition({0, 40, 0});
  collider.SetEnabled(true);
  Frames(1);
  EXPECT_TRUE(lateBody.inWorld());
  EXPECT_NEAR(late.position().y, 40.0f, 0.01f);
  EXPECT_EQ(WarningsContaining("'late' is left out"), 1);
}

TEST_F(DynamicsTest, BodiesJointsAndStaticCollidersDestroyedMidRun) {
  BoxCollider& floor = Floor(0.0f);
  Rigidbody& resting = Box({-5, 1, 0});
  Rigidbody& a = Box({0, 30, 0});
  Rigidbody& b = Box({0, 28.5f, 0});
  Rigidbody& c = Box({5, 30, 0});
  Rigidbody& d = Box({5, 28.5f, 0});
  Joint& ab = a.node().AddComponent<Joint>();
  ab.SetConnectedBody(&b);
  ab.SetAnchor({0, -0.75f, 0});
  Joint& cd = c.node().AddComponent<Joint>();
  cd.SetConnectedBody(&d);
  cd.SetAnchor({0, -0.75f, 0});
  b.SetUseGravity(false);  // a drags b down through the joint
  Seconds(0.5f);

  // The connected body goes: its partner is free, and b's partner keeps it no longer.
  engine::Destroy(b.node());
  // The joint's own body goes with its node; the connected one falls on its own.
  engine::Destroy(c.node());
  // The floor goes from under a resting body.
  engine::Destroy(floor.node());
  Frames(1);
  const float aBefore = a.velocity().y;
  const float dBefore = d.velocity().y;
  Seconds(0.5f);
  EXPECT_NEAR(a.velocity().y - aBefore, -kGravity * 0.5f, 1e-3f);
  EXPECT_NEAR(d.velocity().y - dBefore, -kGravity * 0.5f, 1e-3f);
  EXPECT_LT(resting.node().position().y, 0.0f);

  // Destroyed and made again in one frame.
  engine::Destroy(a);
  Rigidbody& again = a.node().AddComponent<Rigidbody>();
  Frames(1);
  EXPECT_TRUE(again.inWorld());

  // A new scene drops the whole world's contents; a body there falls on its own.
  engine().scenes().Register("next", [](engine::Scene& s) {
    engine::Node& n = s.CreateRoot("free");
    n.SetLocalPosition({0, 5, 0});
    n.AddComponent<BoxCollider>();
    n.AddComponent<Rigidbody>();
    n.CreateChild("held").AddComponent<Joint>();  // no body on its node: nothing to hold
  });
  engine().LoadSceneNow("next");
  Seconds(0.5f);
  EXPECT_NEAR(engine::SceneManager::FindObjectOfType<Rigidbody>()->velocity().y, -kGravity * 0.5f, 1e-3f);
  // The engine goes with the body and its joint still in the world (the fixture's teardown).
}
