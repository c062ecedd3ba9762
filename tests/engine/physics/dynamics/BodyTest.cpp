// Bodies on the Bullet world: resting against plain Bullet, the shape of each collider kind,
// fixed steps per frame, impulses and explosions, kinematic bodies and switching between
// kinematic and dynamic.
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/dynamics/DynamicsFixture.h"

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::CylinderCollider;
using engine::Rigidbody;
using engine::SphereCollider;
using engine::Vector3;

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr float kGravity = 9.81f;

// The same drop as the engine test below, in Bullet alone: a unit box of mass 1 from
// (0, 3, 0), turned 20 degrees about z, onto a static 40 x 1 x 40 box whose top is y = 0.
// Returns the dropped box's height after each of `steps` steps of kStep.
std::vector<float> PlainBulletDrop(int steps) {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
  world.setGravity(btVector3(0, -kGravity, 0));

  btBoxShape groundShape(btVector3(20, 0.5f, 20));
  btRigidBody ground(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &groundShape));
  ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
  world.addRigidBody(&ground);

  btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
  btVector3 inertia;
  boxShape.calculateLocalInertia(1, inertia);
  btRigidBody box(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &boxShape, inertia));
  box.setWorldTransform(btTransform(btQuaternion(btVector3(0, 0, 1), 20.0f * SIMD_RADS_PER_DEG), btVector3(0, 3, 0)));
  world.addRigidBody(&box);

  std::vector<float> heights;
  for (int i = 0; i < steps; ++i) {
    world.stepSimulation(kStep, 1, kStep);
    heights.push_back(box.getWorldTransform().getOrigin().y());
  }
  world.removeRigidBody(&box);
  world.removeRigidBody(&ground);
  return heights;
}

}  // namespace

TEST_F(DynamicsTest, ABoxDroppedOnAStaticBoxFallsAndRestsAsInPlainBullet) {
  Floor();
  Rigidbody& box = Box({0, 3, 0});
  box.node().SetLocalEulerAngles({0, 0, 20});
  const int steps = 240;
  const std::vector<float> expected = PlainBulletDrop(steps);
  for (int i = 0; i < steps; ++i) {
    Frames(1);
    // In free fall the two must agree step for step (same steps, same integration).
    if (i == 20) {
      ASSERT_NEAR(box.node().position().y, expected[static_cast<std::size_t>(i)], 1e-4f);
    }
  }
  EXPECT_NEAR(box.node().position().y, expected.back(), 1e-3f);
  EXPECT_NEAR(box.node().position().y, 0.5f, 0.02f);  // face down on the floor
  EXPECT_NEAR(glm::length(box.velocity()), 0.0f, 1e-3f);
}

// Each collider kind, with its centre, axis and the node's scale, comes to rest with its
// lowest point on the floor: the collider's centre then stands at `restHeight`. (The centre,
// not the node, because round shapes may roll.)
struct RestCase {
  const char* name;
  std::function<void(engine::Node&)> addCollider;
  Vector3 centre;
  Vector3 scale;
  float restHeight;
};

TEST_F(DynamicsTest, EachColliderKindRestsOnItsLowestPoint) {
  const Vector3 none(0.0f);
  const Vector3 one(1.0f);
  const std::vector<RestCase> cases = {
      {"box scaled", [](engine::Node& n) { n.AddComponent<BoxCollider>(Vector3(0), Vector3(1, 2, 1)); }, none,
       {2, 0.5f, 1}, 0.5f},
      {"sphere off centre", [](engine::Node& n) { n.AddComponent<SphereCollider>(Vector3(0, 0.5f, 0), 0.5f); },
       {0, 0.5f, 0}, one, 0.5f},
      {"sphere takes the largest scale", [](engine::Node& n) { n.AddComponent<SphereCollider>(Vector3(0), 0.5f); },
       none, {1, 3, 1}, 1.5f},
      {"capsule upright", [](engine::Node& n) { n.AddComponent<CapsuleCollider>(Vector3(0), 0.25f, 2.0f, 1); }, none,
       one, 1.0f},
      {"capsule along x", [](engine::Node& n) { n.AddComponent<CapsuleCollider>(Vector3(0), 0.25f, 2.0f, 0); }, none,
       one, 0.25f},
      {"capsule along z, radius scaled",
       [](engine::Node& n) { n.AddComponent<CapsuleCollider>(Vector3(0), 0.25f, 2.0f, 2); }, none, {2, 1, 1}, 0.5f},
      {"capsule shorter than its diameter",
       [](engine::Node& n) { n.AddComponent<CapsuleCollider>(Vector3(0), 0.5f, 0.2f, 1); }, none, one, 0.5f},
      {"cylinder upright", [](engine::Node& n) { n.AddComponent<CylinderCollider>(Vector3(0), 0.5f, 1.0f, 1); }, none,
       one, 0.5f},
      {"cylinder along x, off centre",
       [](engine::Node& n) { n.AddComponent<CylinderCollider>(Vector3(0, 1, 0), 0.3f, 1.0f, 0); }, {0, 1, 0}, one,
       0.3f},
  };
  Floor();
  std::vector<Rigidbody*> bodies;
  float x = -16.0f;
  for (const RestCase& c : cases) {
    engine::Node& node = root->CreateChild(c.name);
    node.SetLocalPosition({x, 3.0f, 0.0f});
    node.SetLocalScale(c.scale);
    c.addCollider(node);
    bodies.push_back(&node.AddComponent<Rigidbody>());
    x += 4.0f;
  }
  Seconds(4.0f);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_TRUE(bodies[i]->inWorld());
    EXPECT_NEAR(bodies[i]->node().TransformPoint(cases[i].centre).y, cases[i].restHeight, 0.02f);
  }
}

// Frames of any length run whole fixed steps for the scaled time, at most six a frame. A
// falling body's speed counts the steps: 9.81 / 60 per step.
struct StepCase {
  const char* name;
  float timeScale;
  std::vector<double> frames;
  int steps;
};

TEST_F(DynamicsTest, FramesRunWholeFixedStepsOfTheScaledTime) {
  const std::vector<StepCase> cases = {
      {"one frame of one step", 1.0f, {1.0 / 60}, 1},
      {"a frame of two steps", 1.0f, {1.0 / 30}, 2},
      {"two half frames make one step", 1.0f, {1.0 / 120, 1.0 / 120}, 1},
      {"one half frame makes none", 1.0f, {1.0 / 120}, 0},
      {"sixty frames", 1.0f, std::vector<double>(60, 1.0 / 60), 60},
      {"a long frame stops at six and owes nothing", 1.0f, {1.0, 1.0 / 60}, 7},
      {"time stopped", 0.0f, {1.0 / 60, 1.0 / 60}, 0},
      {"half speed", 0.5f, {1.0 / 60, 1.0 / 60, 1.0 / 60, 1.0 / 60}, 2},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rigidbody& body = Box({0, 100, 0});
    engine::Time::SetTimeScale(c.timeScale);
    for (const double dt : c.frames) engine().Step(dt);
    EXPECT_NEAR(body.velocity().y, -kGravity * kStep * static_cast<float>(c.steps), 1e-4f);
    Restart();
  }
}

TEST_F(DynamicsTest, AnImpulseChangesTheVelocityByImpulseOverMassAtTheNextStep) {
  struct Case {
    float mass;
    std::vector<Vector3> impulses;
    Vector3 velocity;
  };
  const std::vector<Case> cases = {
      {1.0f, {{3, 0, 0}}, {3, 0, 0}},
      {2.0f, {{4, 0, -2}}, {2, 0, -1}},
      {0.5f, {{0, 1, 0}, {1, 0, 0}}, {2, 2, 0}},  // impulses before a step add up
  };
  std::vector<Rigidbody*> bodies;
  float x = 0.0f;
  for (const Case& c : cases) {
    Rigidbody& body = Box({x, 10, 0});
    body.SetUseGravity(false);
    body.SetMass(c.mass);
    for (const Vector3& j : c.impulses) body.AddImpulse(j);
    EXPECT_EQ(body.velocity(), Vector3(0.0f)) << "applied before the step";
    bodies.push_back(&body);
    x += 5.0f;
  }
  world().StepOnce(kStep);
  for (std::size_t i = 0; i < cases.size(); ++i) ExpectNear(bodies[i]->velocity(), cases[i].velocity, 1e-5f);
  // The velocity stays (no damping) and moves the body.
  const Vector3 before = bodies[1]->node().position();
  Seconds(1.0f);
  ExpectNear(bodies[1]->node().position() - before, cases[1].velocity, 0.05f);
}

TEST_F(DynamicsTest, ImpulsesOnKinematicBodiesAreIgnored) {
  Rigidbody& kinematic = Box({0, 10, 0});
  kinematic.SetUseGravity(false);
  kinematic.SetIsKinematic(true);
  kinematic.AddImpulse({5, 0, 0});
  kinematic.AddExplosionImpulse(10, {0, 9, 0}, 5, 0);
  kinematic.SetIsKinematic(false);
  Rigidbody& switched = Box({5, 10, 0});
  switched.SetUseGravity(false);
  switched.AddImpulse({5, 0, 0});
  switched.SetIsKinematic(true);  // a waiting impulse goes with the switch
  switched.SetIsKinematic(false);
  world().StepOnce(kStep);
  EXPECT_EQ(kinematic.velocity(), Vector3(0.0f));
  EXPECT_EQ(switched.velocity(), Vector3(0.0f));
}

// Strength 10 from a centre at the origin; the body's velocity after one step (mass 1, no
// gravity) is the impulse it got.
struct ExplosionCase {
  const char* name;
  Vector3 nodePosition;
  Vector3 colliderCentre;
  float radius;
  float upwardsModifier;
  Vector3 impulse;
};

TEST_F(DynamicsTest, AnExplosionFallsOffToTheRadiusAndTheUpModifierLifts) {
  const float lifted = 7.0f / std::sqrt(10.0f);
  const std::vector<ExplosionCase> cases = {
      {"falls off linearly", {3, 0, 0}, {0, 0, 0}, 10, 0, {7, 0, 0}},
      {"along the way to the body", {0, 0, -5}, {0, 0, 0}, 10, 0, {0, 0, -5}},
      {"beyond the radius nothing", {11, 0, 0}, {0, 0, 0}, 10, 0, {0, 0, 0}},
      {"at the radius nothing", {0, 10, 0}, {0, 0, 0}, 10, 0, {0, 0, 0}},
      {"a radius of 0 reaches nothing", {0.5f, 0, 0}, {0, 0, 0}, 0, 0, {0, 0, 0}},
      {"at the centre straight up", {0, 0, 0}, {0, 0, 0}, 10, 0, {0, 10, 0}},
      {"at the centre straight up, lifted", {0, 0, 0}, {0, 0, 0}, 10, 0.25f, {0, 10, 0}},
      {"the up modifier lifts", {3, 0, 0}, {0, 0, 0}, 10, 1, {3 * lifted, lifted, 0}},
      {"measured from the centre of mass", {3, -1, 0}, {0, 1, 0}, 10, 0, {7, 0, 0}},
  };
  for (const ExplosionCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Node& node = root->CreateChild(c.name);
    node.SetLocalPosition(c.nodePosition);
    node.AddComponent<BoxCollider>(c.colliderCentre, Vector3(0.2f));
    Rigidbody& body = node.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.AddExplosionImpulse(10.0f, Vector3(0.0f), c.radius, c.upwardsModifier);
    world().StepOnce(kStep);
    ExpectNear(body.velocity(), c.impulse, 1e-4f);
    engine::Destroy(node);
    Frames(1);
  }
}

TEST_F(DynamicsTest, AKinematicBodyFollowsItsNodeAndPushesADynamicOne) {
  Floor();
  Rigidbody& pushed = Box({0, 0.5f, 0});
  Rigidbody& pusher = Body<BoxCollider>({-2, 0.5f, 0}, Vector3(0.0f), Vector3(1, 1, 1));
  pusher.SetIsKinematic(true);
  Seconds(0.5f);  // the pushed box settles
  const float start = pushed.node().position().x;
  for (int frame = 1; frame <= 120; ++frame) {
    pusher.node().SetLocalPosition({-2.0f + 3.0f * static_cast<float>(frame) / 60.0f, 0.5f, 0.0f});
    Frames(1);
  }
  // Moved where its node was put, nothing pushed it back, and it carried the box ahead of it.
  ExpectNear(pusher.node().position(), {4, 0.5f, 0}, 1e-6f);
  EXPECT_GT(pushed.node().position().x, start + 4.5f);
  EXPECT_GT(pushed.node().position().x, pusher.node().position().x + 0.9f);
  EXPECT_NEAR(pushed.node().position().y, 0.5f, 0.1f);
}

TEST_F(DynamicsTest, SwitchingToKinematicHoldsTheBodyAndBackToDynamicStartsAtTheNodeAtRest) {
  Rigidbody& body = Box({0, 50, 0});
  Seconds(1.0f);
  EXPECT_LT(body.velocity().y, -9.0f);

  body.SetIsKinematic(true);
  EXPECT_TRUE(body.inWorld());
  const Vector3 held = body.node().position();
  Seconds(0.5f);
  EXPECT_EQ(body.node().position(), held) << "a kinematic body is not moved by gravity";
  body.node().SetLocalPosition({5, 20, 0});
  body.node().SetLocalEulerAngles({0, 45, 0});
  Frames(1);
  EXPECT_EQ(body.node().position(), Vector3(5, 20, 0));

  // Moved again by the game just before the switch: that is where it starts, at rest.
  body.node().SetLocalPosition({-5, 30, 0});
  body.SetIsKinematic(false);
  EXPECT_EQ(body.velocity(), Vector3(0.0f));
  world().StepOnce(kStep);
  EXPECT_NEAR(body.velocity().y, -kGravity * kStep, 1e-5f);
  EXPECT_NEAR(body.node().position().x, -5.0f, 1e-5f);
  EXPECT_NEAR(body.node().position().y, 30.0f - kGravity * kStep * kStep, 1e-4f);
  EXPECT_NEAR(body.node().eulerAngles().y, 45.0f, 1e-3f);
  EXPECT_TRUE(body.inWorld());
}

TEST_F(DynamicsTest, ADynamicBodyMovedByTheGameGoesOnFromThereWithItsVelocity) {
  Rigidbody& body = Box({0, 50, 0});
  body.SetUseGravity(false);
  body.SetVelocity({1, 0, 0});
  Seconds(1.0f);
  body.node().SetLocalPosition({0, 10, 0});
  Seconds(1.0f);
  ExpectNear(body.node().position(), {1, 10, 0}, 1e-3f);
  ExpectNear(body.velocity(), {1, 0, 0}, 1e-5f);
}

TEST_F(DynamicsTest, NestedBodiesEachEndWhereTheWorldPutThem) {
  engine::Node& parent = root->CreateChild("parent");
  parent.SetLocalPosition({0, 5, 0});
  engine::Node& child = parent.CreateChild("child");
  child.SetLocalPosition({2, 0, 0});
  // The child's body first, so that it is not written first by accident of order.
  child.AddComponent<BoxCollider>();
  Rigidbody& childBody = child.AddComponent<Rigidbody>();
  parent.AddComponent<BoxCollider>();
  Rigidbody& parentBody = parent.AddComponent<Rigidbody>();
  for (Rigidbody* b : {&childBody, &parentBody}) b->SetUseGravity(false);
  parentBody.SetVelocity({1, 0, 0});
  childBody.SetVelocity({0, 0, 1});
  Seconds(1.0f);
  ExpectNear(parent.position(), {1, 5, 0}, 1e-3f);
  ExpectNear(child.position(), {2, 5, 1}, 1e-3f);
}

TEST_F(DynamicsTest, MassAndGravityFollowTheirSetters) {
  Rigidbody& body = Box({0, 50, 0});
  body.SetMass(0.0f);
  EXPECT_EQ(body.mass(), 1.0f);
  EXPECT_EQ(WarningsContaining("is not above 0"), 1);
  body.SetMass(4.0f);
  body.AddImpulse({8, 0, 0});
  body.SetUseGravity(false);
  world().StepOnce(kStep);
  ExpectNear(body.velocity(), {2, 0, 0}, 1e-5f);
  body.SetUseGravity(true);
  world().SetGravity({0, -1, 0});
  EXPECT_EQ(world().gravity(), Vector3(0, -1, 0));
  world().StepOnce(kStep);
  ExpectNear(body.velocity(), {2, -kStep, 0}, 1e-5f);
}

TEST_F(DynamicsTest, BodiesAtRestFallAsleepAndTheirNodesAreLeftAlone) {
  Floor();
  // Turned bodies, whose scale measured from the world matrix is never exactly 1.
  Rigidbody& box = Box({0, 0.6f, 0});
  box.node().SetLocalEulerAngles({0, 33, 0});
  Rigidbody& capsule = Body<CapsuleCollider>({3, 0.3f, 0}, Vector3(0.0f), 0.25f, 2.0f, 0);
  capsule.node().SetLocalEulerAngles({0, 71, 0});
  EXPECT_FALSE(box.isSleeping());
  Seconds(4.0f);
  for (const auto& [name, body] : {std::pair{"box", &box}, std::pair{"capsule", &capsule}}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(body->isSleeping());
    const std::uint64_t version = body->node().poseVersion();
    Frames(10);
    EXPECT_EQ(body->node().poseVersion(), version);
    EXPECT_EQ(body->velocity(), Vector3(0.0f));
  }
  // Woken by a push, the box moves again.
  box.AddImpulse({0, 3, 0});
  Frames(1);
  EXPECT_FALSE(box.isSleeping());
  EXPECT_GT(box.velocity().y, 1.0f);
  // A kinematic body is moved by its node, not by the world: it never sleeps.
  Rigidbody& held = Box({-3, 0.5f, 0});
  held.SetIsKinematic(true);
  Seconds(4.0f);
  EXPECT_FALSE(held.isSleeping());
}

// Sliding freely (no gravity, nothing in the way), a body below its sleep speed for two
// seconds falls asleep where it is; with a lower threshold it slides on. Damping takes the
// given fraction of its speed each second.
TEST_F(DynamicsTest, SleepThresholdsAndDampingFollowTheirSetters) {
  Rigidbody& slow = Box({0, 5, 0});
  Rigidbody& watched = Box({0, 5, 5});
  Rigidbody& damped = Box({0, 5, 10});
  for (Rigidbody* body : {&slow, &watched, &damped}) body->SetUseGravity(false);
  watched.SetSleepThresholds(0.3f, 1.0f);
  EXPECT_EQ(watched.sleepLinearThreshold(), 0.3f);
  EXPECT_EQ(slow.sleepLinearThreshold(), 0.8f);
  EXPECT_EQ(slow.sleepAngularThreshold(), 1.0f);
  damped.SetDamping(0.5f, 0.25f);
  EXPECT_EQ(damped.linearDamping(), 0.5f);
  EXPECT_EQ(damped.angularDamping(), 0.25f);
  slow.SetVelocity({0.5f, 0, 0});
  watched.SetVelocity({0.5f, 0, 0});
  damped.SetVelocity({2.0f, 0, 0});
  Seconds(1.0f);
  EXPECT_NEAR(damped.velocity().x, 1.0f, 0.01f);  // half of it gone in a second
  Seconds(2.5f);
  EXPECT_TRUE(slow.isSleeping());
  EXPECT_EQ(slow.velocity(), Vector3(0.0f));
  EXPECT_FALSE(watched.isSleeping());
  EXPECT_NEAR(watched.node().position().x, 0.5f * 3.5f, 0.05f);

  // Out of range: put on the nearer bound, with a warning each.
  damped.SetDamping(1.5f, -0.5f);
  EXPECT_EQ(damped.linearDamping(), 1.0f);
  EXPECT_EQ(damped.angularDamping(), 0.0f);
  damped.SetSleepThresholds(-1.0f, std::nanf(""));
  EXPECT_EQ(damped.sleepLinearThreshold(), 0.0f);
  EXPECT_EQ(damped.sleepAngularThreshold(), 0.0f);
  EXPECT_EQ(WarningsContaining("is out of range"), 4);
}
