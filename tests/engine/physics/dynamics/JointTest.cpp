// Ball-and-socket joints: bodies kept together while they fall, a body held at its place in
// the world, no collision between jointed bodies, and joints that wait for their bodies.
#include <gtest/gtest.h>

#include "engine/physics/dynamics/Joint.h"
#include "tests/engine/physics/dynamics/DynamicsFixture.h"

using engine::Joint;
using engine::Rigidbody;
using engine::Vector3;

namespace {

// How far apart the two ends of a joint are: the anchor in A's node and the same point as
// it was in B's node when the pair was made.
float Gap(const Rigidbody& a, const Vector3& anchorInA, const Rigidbody& b, const Vector3& anchorInB) {
  return glm::length(a.node().TransformPoint(anchorInA) - b.node().TransformPoint(anchorInB));
}

}  // namespace

TEST_F(DynamicsTest, AJointKeepsTwoBodiesTogetherWhileTheyFall) {
  struct Case {
    const char* name;
    bool joined;
  };
  for (const Case c : {Case{"joined", true}, Case{"apart", false}}) {
    SCOPED_TRACE(c.name);
    Rigidbody& a = Box({0, 20, 0});
    Rigidbody& b = Box({1.2f, 20, 0});
    if (c.joined) {
      Joint& joint = a.node().AddComponent<Joint>();
      joint.SetAnchor({0.6f, 0, 0});
      joint.SetConnectedBody(&b);
    }
    // Thrown apart sideways: only the joint holds them.
    b.SetVelocity({0, 0, 3});
    a.SetVelocity({0, 0, -3});
    Seconds(1.0f);
    EXPECT_LT(a.node().position().y, 16.0f);
    EXPECT_LT(b.node().position().y, 16.0f);
    const float gap = Gap(a, {0.6f, 0, 0}, b, {-0.6f, 0, 0});
    if (c.joined) {
      EXPECT_LT(gap, 0.02f);
    } else {
      EXPECT_GT(gap, 4.0f);
    }
    Restart();
  }
}

TEST_F(DynamicsTest, AJointWithoutAConnectedBodyHoldsItsBodyToTheWorld) {
  Rigidbody& body = Box({0, 10, 0});
  body.node().AddComponent<Joint>().SetAnchor({0, 1, 0});
  body.SetVelocity({2, 0, 0});
  Seconds(3.0f);
  // It swings about the fixed point above it, which it never leaves.
  ExpectNear(body.node().TransformPoint({0, 1, 0}), {0, 11, 0}, 0.02f);
  EXPECT_LT(body.node().position().y, 10.5f);
}

TEST_F(DynamicsTest, JointedBodiesDoNotCollide) {
  // Two boxes in the same place would be driven apart; jointed, they stay.
  Rigidbody& a = Box({0, 10, 0});
  Rigidbody& b = Box({0, 10.2f, 0});
  for (Rigidbody* body : {&a, &b}) body->SetUseGravity(false);
  Joint& joint = a.node().AddComponent<Joint>();
  joint.SetConnectedBody(&b);
  Seconds(0.5f);
  EXPECT_NEAR(glm::length(a.velocity()) + glm::length(b.velocity()), 0.0f, 1e-3f);
  // Without it they part.
  engine::Destroy(joint);
  Seconds(0.5f);
  EXPECT_GT(glm::length(a.node().position() - b.node().position()), 0.5f);
}

TEST_F(DynamicsTest, AJointTakesEffectOnceItsBodiesAreDynamicAndAgainAfterASwitch) {
  Rigidbody& a = Box({0, 20, 0});
  Rigidbody& b = Box({2, 20, 0});
  for (Rigidbody* body : {&a, &b}) body->SetIsKinematic(true);
  Joint& joint = a.node().AddComponent<Joint>();
  joint.SetConnectedBody(&b);
  joint.SetAnchor({1, 0, 0});
  Seconds(0.5f);
  // Moved as kinematic bodies: the pivot is taken where they stand when one turns dynamic.
  b.node().SetLocalPosition({0, 20, 3});
  Frames(1);
  a.SetIsKinematic(false);
  b.SetIsKinematic(false);
  b.SetVelocity({0, 0, 5});
  Seconds(1.0f);
  EXPECT_LT(a.node().position().y, 16.0f);
  EXPECT_LT(Gap(a, {1, 0, 0}, b, {1, 0, -3}), 0.02f);
}
