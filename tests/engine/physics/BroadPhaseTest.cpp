// The world's broad phase (colliders filed by layer, a bounds tree over a layer of many,
// rebuilt only for the colliders that moved) against the plain answer: every active
// collider asked on its own, the nearest kept, the earlier one on a tie. Random shapes
// under random parents, random rays and sphere casts, and between the casts the nodes move,
// turn, change layer and come and go as in play.
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/detail/BoundsTree.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/PhysicsFixture.h"

using engine::Aabb;
using engine::Collider;
using engine::Node;
using engine::Vector3;

namespace {

class Dice {
 public:
  explicit Dice(unsigned seed) : random_(seed) {}
  float Between(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  Vector3 Point(float reach) { return {Between(-reach, reach), Between(-reach, reach), Between(-reach, reach)}; }

 private:
  std::mt19937 random_;
};

// The answer of the plain walk.
struct Answer {
  Collider* collider = nullptr;
  float distance = 0.0f;
};

Answer PlainWalk(engine::PhysicsWorld& world, const Vector3& origin, float radius, const Vector3& direction,
                 float maxDistance, std::uint32_t mask) {
  const Vector3 unit = direction / glm::length(direction);  // as the world makes it
  Answer nearest;
  for (std::size_t i = 0; i < world.colliderCount(); ++i) {
    Collider& collider = world.collider(i);
    if ((mask >> collider.node().layer() & 1u) == 0) continue;
    engine::ShapeHit hit;
    const bool touched = radius > 0.0f ? collider.SphereCast(origin, radius, unit, maxDistance, hit)
                                       : collider.Raycast(origin, unit, maxDistance, hit);
    if (touched && (!nearest.collider || hit.distance < nearest.distance)) nearest = {&collider, hit.distance};
  }
  return nearest;
}

constexpr int kLayers[] = {3, 8, 12};

}  // namespace

// Three layers: one of a few colliders (walked) and two of many (searched by tree).
TEST_F(PhysicsTest, TheBroadPhaseAnswersAsThePlainWalkWhileCollidersMove) {
  Dice dice(20261225);
  auto& world = engine().Service<engine::PhysicsWorld>();
  std::vector<Node*> parents;
  for (int i = 0; i < 6; ++i) parents.push_back(&root->CreateChild("parent"));
  std::vector<Collider*> colliders;
  for (int i = 0; i < 120; ++i) {
    Node& node = parents[static_cast<std::size_t>(dice.Below(6))]->CreateChild("collider");
    node.SetLocalPosition(dice.Point(8.0f));
    node.SetLocalEulerAngles(dice.Point(180.0f));
    node.SetLayer(i < 5 ? kLayers[0] : kLayers[1 + i % 2]);
    Collider* collider = nullptr;
    switch (i % 3) {
      case 0: collider = &node.AddComponent<engine::BoxCollider>(dice.Point(0.3f), Vector3(dice.Between(0.2f, 1.5f))); break;
      case 1: collider = &node.AddComponent<engine::SphereCollider>(dice.Point(0.3f), dice.Between(0.1f, 0.8f)); break;
      default:
        collider = &node.AddComponent<engine::MeshCollider>(
            std::vector<Vector3>{{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}},
            std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3});
    }
    colliders.push_back(collider);
  }

  int hits = 0;
  for (int round = 0; round < 3000; ++round) {
    switch (dice.Below(8)) {
      case 0: parents[static_cast<std::size_t>(dice.Below(6))]->SetLocalEulerAngles({0, dice.Between(0, 360), 0}); break;
      case 1: colliders[static_cast<std::size_t>(dice.Below(120))]->node().SetLocalPosition(dice.Point(8.0f)); break;
      case 2: {
        Collider& c = *colliders[static_cast<std::size_t>(dice.Below(120))];
        c.SetEnabled(!c.enabled());
        break;
      }
      case 3: colliders[static_cast<std::size_t>(dice.Below(120))]->node().SetLayer(kLayers[dice.Below(3)]); break;
      case 4: (void)colliders[static_cast<std::size_t>(dice.Below(120))]->node().position(); break;
      default: break;
    }
    const Vector3 origin = dice.Point(14.0f);
    // Mostly towards some collider, so that many casts hit and some pass close by.
    const Vector3 target = colliders[static_cast<std::size_t>(dice.Below(120))]->node().position();
    const Vector3 direction = target + dice.Point(1.0f) - origin;
    const float radius = dice.Below(2) ? 0.0f : dice.Between(0.05f, 0.6f);
    const float maxDistance = dice.Below(4) ? 40.0f : dice.Between(1.0f, 20.0f);
    const std::uint32_t mask = dice.Below(4) ? engine::LayerMask::kEverything
                                             : engine::LayerMask::Of(kLayers[dice.Below(3)]);
    engine::RaycastHit hit;
    const bool got = radius > 0.0f ? engine::Physics::SphereCast(origin, radius, direction, hit, maxDistance, mask)
                                   : engine::Physics::Raycast(origin, direction, hit, maxDistance, mask);
    const Answer plain = PlainWalk(world, origin, radius, direction, maxDistance, mask);
    SCOPED_TRACE(round);
    ASSERT_EQ(got ? hit.collider : nullptr, plain.collider);
    if (got) {
      EXPECT_EQ(hit.distance, plain.distance);
      ++hits;
    }
  }
  EXPECT_GT(hits, 600) << "the casts should hit often enough to mean something";
}

// The tree alone: at a fixed reach it offers exactly the boxes the plain bounds test takes,
// after a build and after the boxes moved and it was refitted.
TEST(BoundsTreeTest, OffersExactlyTheBoxesThePlainTestTakes) {
  Dice dice(7);
  std::vector<Aabb> boxes(300);
  const auto scatter = [&] {
    for (Aabb& box : boxes) {
      const Vector3 centre = dice.Point(10.0f);
      const Vector3 half(dice.Between(0.05f, 1.0f), dice.Between(0.05f, 1.0f), dice.Between(0.05f, 1.0f));
      box = {centre - half, centre + half};
    }
  };
  scatter();
  engine::BoundsTree tree;
  tree.Build(boxes);
  for (int pass = 0; pass < 2; ++pass) {
    for (int cast = 0; cast < 500; ++cast) {
      const Vector3 origin = dice.Point(15.0f);
      const Vector3 unit = glm::normalize(dice.Point(1.0f) - origin / 15.0f);
      const Vector3 inverse = engine::InverseDirection(unit);
      const float radius = dice.Below(2) ? 0.0f : dice.Between(0.0f, 0.5f);
      float reach = dice.Between(1.0f, 30.0f);
      std::vector<bool> offered(boxes.size(), false);
      tree.Cast(boxes, origin, inverse, radius, reach, [&](std::uint32_t i) {
        EXPECT_FALSE(offered[i]) << "box " << i << " offered twice";
        offered[i] = true;
      });
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        ASSERT_EQ(offered[i], engine::CastTouchesBounds(boxes[i], origin, inverse, radius, reach))
            << "pass " << pass << ", cast " << cast << ", box " << i;
      }
    }
    scatter();
    tree.Refit(boxes);
  }
}
