// The world around the shapes: masks, activity, triggers, the nearest of several, poses
// and scale that follow the nodes, layer names.
#include <gtest/gtest.h>

#include "engine/core/EngineOptions.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/PhysicsFixture.h"

using engine::BoxCollider;
using engine::Collider;
using engine::LayerMask;
using engine::Node;
using engine::Physics;
using engine::RaycastHit;
using engine::Vector3;

namespace {

const Vector3 kZero{0.0f};
const Vector3 kAlongZ{0, 0, 1};

// What a ray along +z from the world origin hits first, or null.
Collider* FirstAlongZ(std::uint32_t mask = LayerMask::kEverything) {
  RaycastHit hit;
  return Physics::Raycast(kZero, kAlongZ, hit, Physics::kInfinity, mask) ? hit.collider : nullptr;
}

std::vector<Vector3> Square() { return {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}; }
std::vector<std::uint32_t> SquareIndices() { return {0, 1, 2, 0, 2, 3}; }

}  // namespace

TEST_F(PhysicsTest, MasksSelectLayersAndALayerChangeAppliesAtOnce) {
  BoxCollider& near = Add<BoxCollider>({0, 0, 5});
  BoxCollider& far = Add<BoxCollider>({0, 0, 10});
  near.node().SetLayer(3);
  far.node().SetLayer(5);
  EXPECT_EQ(FirstAlongZ(), &near);
  EXPECT_EQ(FirstAlongZ(LayerMask::Of(5)), &far);
  EXPECT_EQ(FirstAlongZ(LayerMask::Of(3) | LayerMask::Of(5)), &near);
  EXPECT_EQ(FirstAlongZ(LayerMask::kNothing), nullptr);
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast(kZero, 0.2f, kAlongZ, hit, Physics::kInfinity, ~LayerMask::Of(3)));
  EXPECT_EQ(hit.collider, &far);
  near.node().SetLayer(7);
  EXPECT_EQ(FirstAlongZ(LayerMask::Of(3)), nullptr);
}

TEST_F(PhysicsTest, DisabledInactiveAndDestroyedCollidersAreNotHit) {
  Node& holder = root->CreateChild("holder");
  BoxCollider& near = AddUnder<BoxCollider>(holder, {0, 0, 5});
  BoxCollider& far = Add<BoxCollider>({0, 0, 10});
  auto& world = engine().Service<engine::PhysicsWorld>();
  EXPECT_EQ(world.colliderCount(), 2u);

  near.SetEnabled(false);
  EXPECT_EQ(FirstAlongZ(), &far);
  near.SetEnabled(true);
  EXPECT_EQ(FirstAlongZ(), &near);

  holder.SetActive(false);
  EXPECT_EQ(FirstAlongZ(), &far);
  // Added under an inactive node: never registered while the node stays inactive.
  AddUnder<BoxCollider>(holder, {0, 0, 2});
  EXPECT_EQ(FirstAlongZ(), &far);
  holder.SetActive(true);
  EXPECT_NE(FirstAlongZ(), &far);

  engine::Destroy(holder);
  EXPECT_EQ(FirstAlongZ(), &far);
  EXPECT_EQ(world.colliderCount(), 1u);
  Frames(1);
  EXPECT_EQ(FirstAlongZ(), &far);
}

TEST_F(PhysicsTest, TriggersAreHitLikeSolids) {
  BoxCollider& trigger = Add<BoxCollider>({0, 0, 5});
  trigger.SetIsTrigger(true);
  Add<BoxCollider>({0, 0, 10});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kZero, kAlongZ, hit));
  EXPECT_EQ(hit.collider, &trigger);
  EXPECT_TRUE(hit.collider->isTrigger());
  ASSERT_TRUE(Physics::SphereCast(kZero, 0.3f, kAlongZ, hit));
  EXPECT_EQ(hit.collider, &trigger);
}

// Made out of order; each cast finds the nearest left, then that one goes.
TEST_F(PhysicsTest, TheNearestOfSeveralKindsWins) {
  Collider& sphere = Add<engine::SphereCollider>({0, 0, 30});
  Collider& box = Add<BoxCollider>({0, 0, 10});
  Collider& capsule = Add<engine::CapsuleCollider>({0, 0, 40});
  Collider& mesh = Add<engine::MeshCollider>({0, 0, 20}, Square(), SquareIndices());
  Collider& cylinder = Add<engine::CylinderCollider>({0, 0, 15});
  for (const bool sweep : {false, true}) {
    SCOPED_TRACE(sweep ? "sphere casts" : "rays");
    for (Collider* expected : {&box, &cylinder, &mesh, &sphere, &capsule}) {
      RaycastHit hit;
      const bool got = sweep ? Physics::SphereCast(kZero, 0.25f, kAlongZ, hit) : Physics::Raycast(kZero, kAlongZ, hit);
      ASSERT_TRUE(got);
      EXPECT_EQ(hit.collider, expected);
      EXPECT_EQ(hit.node(), &expected->node());
      expected->SetEnabled(false);
    }
    EXPECT_EQ(FirstAlongZ(), nullptr);
    for (Collider* c : {&box, &cylinder, &mesh, &sphere, &capsule}) c->SetEnabled(true);
  }
}

// Each query sees the pose of that moment, including changes made after an earlier query
// cached the world shape.
TEST_F(PhysicsTest, CollidersFollowMovedTurnedAndScaledNodes) {
  Node& parent = root->CreateChild("parent");
  BoxCollider& box = AddUnder<BoxCollider>(parent, {0, 0, 10}, kZero, Vector3(1, 1, 6));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kZero, kAlongZ, hit));
  EXPECT_NEAR(hit.distance, 7.0f, 1e-5f);

  box.node().SetLocalPosition({0, 0, 20});
  ASSERT_TRUE(Physics::Raycast(kZero, kAlongZ, hit));
  EXPECT_NEAR(hit.distance, 17.0f, 1e-5f);

  parent.SetLocalPosition({0, 0, 5});
  ASSERT_TRUE(Physics::Raycast(kZero, kAlongZ, hit));
  EXPECT_NEAR(hit.distance, 22.0f, 1e-5f);

  // Turned a quarter about y, the long side lies along x: a ray 2 to the side now hits.
  const Vector3 aside{2, 0, 0};
  EXPECT_FALSE(Physics::Raycast(aside, kAlongZ, hit));
  box.node().SetLocalEulerAngles({0, 90, 0});
  ASSERT_TRUE(Physics::Raycast(aside, kAlongZ, hit));
  EXPECT_NEAR(hit.distance, 24.5f, 1e-4f);

  parent.SetLocalScale({1, 1, 2});
  ASSERT_TRUE(Physics::Raycast(kZero, kAlongZ, hit));
  EXPECT_NEAR(hit.distance, 5.0f + 40.0f - 1.0f, 1e-4f);
}

// A collider learns of a move from its node, however the poses were read in between: by
// other code working out a parent's or its own pose, while it was disabled, or not at all.
TEST_F(PhysicsTest, AMoveIsSeenByTheNextQueryWhateverReadThePosesBetween) {
  Node& grand = root->CreateChild("grand");
  Node& parent = grand.CreateChild("parent");
  BoxCollider& box = AddUnder<BoxCollider>(parent, {0, 0, 10});
  RaycastHit hit;
  const auto distance = [&] { return Physics::Raycast(kZero, kAlongZ, hit) ? hit.distance : -1.0f; };
  ASSERT_NEAR(distance(), 9.5f, 1e-5f);

  grand.SetLocalPosition({0, 0, 1});
  (void)parent.position();  // the parent's pose worked out, the collider's node still stale
  EXPECT_NEAR(distance(), 10.5f, 1e-5f);

  box.node().SetLocalPosition({0, 0, 20});
  (void)box.node().position();  // worked out before the physics looked
  EXPECT_NEAR(distance(), 20.5f, 1e-5f);
  grand.SetLocalPosition({0, 0, 2});
  EXPECT_NEAR(distance(), 21.5f, 1e-5f);

  box.SetEnabled(false);
  parent.SetLocalPosition({0, 0, 3});
  (void)box.node().position();
  EXPECT_EQ(distance(), -1.0f);
  box.SetEnabled(true);
  EXPECT_NEAR(distance(), 24.5f, 1e-5f);

  // The collider's own queries follow too, also while it is out of the world.
  box.SetEnabled(false);
  grand.SetLocalPosition({0, 0, 0});
  engine::ShapeHit own;
  ASSERT_TRUE(box.Raycast(kZero, kAlongZ, Physics::kInfinity, own));
  EXPECT_NEAR(own.distance, 22.5f, 1e-5f);
  box.SetEnabled(true);

  Node& other = root->CreateChild("other");
  other.SetLocalPosition({0, 0, -10});
  box.node().SetParent(&other, false);
  EXPECT_NEAR(distance(), 9.5f, 1e-5f);
}

namespace {
// A sphere that counts its builds.
class CountedSphere : public engine::SphereCollider {
 public:
  mutable int builds = 0;

 protected:
  void BuildShape(const engine::Matrix4& localToWorld, engine::WorldShape& shape) const override {
    ++builds;
    SphereCollider::BuildShape(localToWorld, shape);
  }
};
}  // namespace

// A moving collider costs the queries of other layers nothing; a query of its own layer,
// or one after it joined a layer the query looks at, sees it where it is now.
TEST_F(PhysicsTest, MovedCollidersWaitForAQueryOfTheirLayer) {
  BoxCollider& wall = Add<BoxCollider>({0, 0, 5});
  wall.node().SetLayer(3);
  CountedSphere& mover = Add<CountedSphere>({0, 0, 20});
  mover.node().SetLayer(6);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kZero, kAlongZ, hit, Physics::kInfinity, LayerMask::Of(6)));
  const int built = mover.builds;
  for (int frame = 1; frame <= 5; ++frame) {
    mover.node().SetLocalPosition({0, 0, 20.0f + static_cast<float>(frame)});
    (void)mover.node().position();  // read between, as a renderer would
    EXPECT_EQ(FirstAlongZ(LayerMask::Of(3)), &wall);
  }
  EXPECT_EQ(mover.builds, built) << "rebuilt for queries that do not look at its layer";
  ASSERT_TRUE(Physics::Raycast(kZero, kAlongZ, hit, Physics::kInfinity, LayerMask::Of(6)));
  EXPECT_EQ(hit.collider, &mover);
  EXPECT_NEAR(hit.distance, 24.5f, 1e-5f);
  EXPECT_EQ(mover.builds, built + 1);

  mover.node().SetLocalPosition({0, 0, 2});
  EXPECT_EQ(FirstAlongZ(LayerMask::Of(3)), &wall);
  mover.node().SetLayer(3);
  ASSERT_TRUE(Physics::Raycast(kZero, kAlongZ, hit, Physics::kInfinity, LayerMask::Of(3)));
  EXPECT_EQ(hit.collider, &mover) << "moved while out of the mask, then into its layer";
  EXPECT_NEAR(hit.distance, 1.5f, 1e-5f);
}

TEST_F(PhysicsTest, ShapeChangesApplyAtTheNextQuery) {
  BoxCollider& box = Add<BoxCollider>({0, 0, 10});
  auto& sphere = Add<engine::SphereCollider>({5, 0, 10});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kZero, kAlongZ, hit));
  box.SetSize({1, 1, 4});
  ASSERT_TRUE(Physics::Raycast(kZero, kAlongZ, hit));
  EXPECT_NEAR(hit.distance, 8.0f, 1e-5f);
  box.SetCenter({0, 0, -1});
  ASSERT_TRUE(Physics::Raycast(kZero, kAlongZ, hit));
  EXPECT_NEAR(hit.distance, 7.0f, 1e-5f);

  const Vector3 atSphere{5, 0, 0};
  ASSERT_TRUE(Physics::Raycast(atSphere, kAlongZ, hit));
  sphere.SetRadius(2.0f);
  ASSERT_TRUE(Physics::Raycast(atSphere, kAlongZ, hit));
  EXPECT_NEAR(hit.distance, 8.0f, 1e-5f);
}

// The boiler's water volume: a box from the node up, scaled on y to the water height.
TEST_F(PhysicsTest, ABoxFollowsNonUniformScale) {
  BoxCollider& water = Add<BoxCollider>(kZero, Vector3(0, 0.5f, 0), Vector3(4, 1, 4));
  const Vector3 below{0, 2.5f, -10};
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(below, kAlongZ, hit));
  water.node().SetLocalScale({1, 3, 1});
  ASSERT_TRUE(Physics::Raycast(below, kAlongZ, hit));
  EXPECT_NEAR(hit.distance, 8.0f, 1e-5f);
  ExpectNear(hit.normal, {0, 0, -1});
  ASSERT_TRUE(Physics::Raycast(Vector3(1, 10, 1), Vector3(0, -1, 0), hit));
  EXPECT_NEAR(hit.distance, 7.0f, 1e-5f);
  ExpectNear(hit.normal, {0, 1, 0});
}

TEST_F(PhysicsTest, ATurnedBoxIsHitOnTheFaceTheRayEnters) {
  Add<BoxCollider>(kZero, kZero, Vector3(2, 2, 2)).node().SetLocalEulerAngles({0, 45, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(-10, 0, -0.3f), Vector3(1, 0, 0), hit));
  EXPECT_NEAR(hit.distance, 8.8857864f, 1e-4f);
  ExpectNear(hit.normal, {-0.7071068f, 0, -0.7071068f});
  // A sphere of radius 0.5 reaches that face's plane beyond the face: it touches the
  // upright edge at x = -1.4142136 first.
  ASSERT_TRUE(Physics::SphereCast(Vector3(-10, 0, -0.3f), 0.5f, Vector3(1, 0, 0), hit));
  EXPECT_NEAR(hit.distance, 8.1857864f, 1e-4f);
  ExpectNear(hit.point, {-1.4142136f, 0, 0});
  ExpectNear(hit.normal, {-0.8f, 0, -0.6f});
}

// Parent at (0, 0, 10) turned a quarter about y and scaled (2, 3, 4); the square's child
// node sits 1 ahead of it. The square ends up in the plane x = 4, y -3..3, z 8..12.
TEST_F(PhysicsTest, AMeshUnderATurnedScaledParent) {
  Node& parent = root->CreateChild("parent");
  parent.SetLocalPosition({0, 0, 10});
  parent.SetLocalEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 3, 4});
  AddUnder<engine::MeshCollider>(parent, {0, 0, 1}, Square(), SquareIndices());
  const Vector3 alongX{1, 0, 0};
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 2.9f, 11.9f), alongX, hit));
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
  ExpectNear(hit.point, {4, 2.9f, 11.9f});
  ExpectNear(hit.normal, {-1, 0, 0});
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 3.1f, 10), alongX, hit));
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 12.1f), alongX, hit));
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 7.9f), alongX, hit));
  ASSERT_TRUE(Physics::SphereCast(Vector3(0, 0, 10), 0.5f, alongX, hit));
  EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
}

// Sphere: the largest scale. Capsule and cylinder: height by their axis's scale, radius by
// the larger of the other two.
TEST_F(PhysicsTest, RoundShapesScaleTheirRadiusByTheLargestScaleAcross) {
  Add<engine::SphereCollider>({0, 0, 10}).node().SetLocalScale({1, 3, 2});
  Add<engine::CapsuleCollider>({10, 0, 10}).node().SetLocalScale({2, 3, 1});
  Add<engine::CylinderCollider>({20, 0, 10}).node().SetLocalScale({1, 2, 3});
  for (const CastCase& c : {
           Ray("sphere radius 1.5", {0, 0, 0}, kAlongZ).Hits(8.5f, {0, 0, 8.5f}, {0, 0, -1}),
           Ray("capsule radius 1", {10, 0, 0}, kAlongZ).Hits(9, {10, 0, 9}, {0, 0, -1}),
           Ray("capsule cap at 2 + 1", {10, 2.9f, 0}, kAlongZ).Hits(9.5641101f, {10, 2.9f, 9.5641101f},
                                                                   {0, 0.9f, -0.4358899f}),
           Ray("capsule ends at 3", {10, 3.1f, 0}, kAlongZ).Misses(),
           Ray("cylinder radius 1.5", {20, 1.9f, 0}, kAlongZ).Hits(8.5f, {20, 1.9f, 8.5f}, {0, 0, -1}),
           Ray("cylinder ends at 2", {20, 2.1f, 0}, kAlongZ).Misses(),
       }) {
    ExpectCast(c);
  }
}

TEST_F(PhysicsTest, DegenerateQueriesHitNothingAndARadiusOfZeroIsARay) {
  Add<BoxCollider>({0, 0, 5});
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(kZero, kZero, hit));
  EXPECT_FALSE(Physics::Raycast(kZero, Vector3(std::nanf(""), 0, 1), hit));
  EXPECT_FALSE(Physics::Raycast(kZero, kAlongZ, hit, -1.0f));
  EXPECT_FALSE(Physics::SphereCast(kZero, -0.5f, kAlongZ, hit));
  ASSERT_TRUE(Physics::SphereCast(kZero, 0.0f, kAlongZ, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
  ASSERT_TRUE(Physics::Raycast(engine::Ray{kZero, kAlongZ * 3.0f}, hit, 10.0f));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
}

TEST_F(PhysicsTest, AMeshWithAnIndexOutOfRangeIsRefused) {
  Add<engine::MeshCollider>({0, 0, 5}, Square(), std::vector<std::uint32_t>{0, 1, 4});
  EXPECT_FALSE(engine().log().Lines().empty());
  EXPECT_EQ(engine().log().Lines().back().level, engine::LogLevel::Error);
  EXPECT_EQ(FirstAlongZ(), nullptr);
}

TEST_F(PhysicsTest, LayerNamesBelongToTheEngine) {
  EXPECT_EQ(engine::Layers::LayerToName(0), "Default");
  EXPECT_EQ(engine::Layers::NameToLayer("Cracks"), -1);
  engine::Layers::SetName(8, "Cracks");
  engine::Layers::SetName(9, "Water");
  engine::Layers::SetName(32, "Nowhere");
  EXPECT_EQ(engine::Layers::NameToLayer("Cracks"), 8);
  EXPECT_EQ(engine::Layers::LayerToName(9), "Water");
  EXPECT_EQ(engine::Layers::NameToLayer("Nowhere"), -1);
  EXPECT_EQ(engine::Layers::NameToLayer(""), -1);
  EXPECT_EQ(LayerMask::GetMask({"Cracks", "Default", "Unknown"}), (1u << 8) | 1u);

  // A new engine starts from the default table again.
  engine_.reset();
  engine::EngineOptions options;
  options.echoLog = false;
  engine_ = std::make_unique<engine::Engine>(std::move(options));
  EXPECT_EQ(engine::Layers::NameToLayer("Cracks"), -1);
}
