// The character controller on the engine's own queries: stopping at walls, sliding along
// them, landing, stepping up low edges only, and what it does not collide with.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/math/Trig.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/dynamics/CharacterController.h"
#include "tests/support/PhysicsFixture.h"

using engine::CharacterController;
using engine::Vector3;

namespace {

constexpr float kSkin = CharacterController::kSkinWidth;

}  // namespace

// A floor whose top is y = 0 and a player: the default capsule (height 2, radius 0.5, its
// centre 1 above the node), so the node's position is its feet.
class CharacterControllerTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Add<engine::BoxCollider>({0, -0.5f, 0}, Vector3(0.0f), Vector3(40, 1, 40));
  }

  CharacterController& Player(const Vector3& feet) {
    player = &root->CreateChild("player");
    player->SetLocalPosition(feet);
    return player->AddComponent<CharacterController>();
  }

  // A box from `min` to `max`.
  engine::BoxCollider& Block(const Vector3& min, const Vector3& max) {
    return Add<engine::BoxCollider>((min + max) * 0.5f, Vector3(0.0f), max - min);
  }

  // A new engine and scene with only the floor, for each case of a table.
  void Restart() {
    TearDown();
    SetUp();
  }

  // Moves by `step` n times.
  static void MoveRepeatedly(CharacterController& controller, const Vector3& step, int n) {
    for (int i = 0; i < n; ++i) controller.Move(step);
  }

  engine::Node* player = nullptr;
};

TEST_F(CharacterControllerTest, StopsAtAWallTheSkinAwayWhateverTheStepLength) {
  struct Case {
    std::string name;
    Vector3 step;
    int steps;
  };
  for (const Case& c : {
           Case{"one long move", {20, 0, 0}, 1},
           Case{"many short moves", {0.1f, 0, 0}, 60},
           Case{"a move exactly to the contact", {2.5f - kSkin, 0, 0}, 1},
       }) {
    SCOPED_TRACE(c.name);
    Restart();
    Block({3, 0, -5}, {4, 4, 5});  // its face at x = 3
    CharacterController& controller = Player({0, kSkin, 0});
    MoveRepeatedly(controller, c.step, c.steps);
    ExpectNear(player->position(), {3 - 0.5f - kSkin, kSkin, 0}, 2e-4f);
    // Against the wall already: a further push goes nowhere and says so.
    ExpectNear(controller.Move({1, 0, 0}), Vector3(0.0f), 2e-4f);
  }
}

TEST_F(CharacterControllerTest, SlidesAlongAWallAndStopsInACorner) {
  Block({3, 0, -5}, {4, 4, 5});   // face at x = 3, along z
  Block({-5, 0, 5}, {4, 4, 6});   // face at z = 5, along x: a corner with the first at (3, 5)
  CharacterController& controller = Player({3 - 0.5f - kSkin, kSkin, 0});

  // Diagonally into the first wall: the share along it is kept, the share into it is lost.
  const Vector3 moved = controller.Move({1, 0, 1});
  ExpectNear(moved, {0, 0, 1}, 1e-3f);
  ExpectNear(player->position(), {2.49f, kSkin, 1}, 1e-3f);

  // On into the corner: it stops there, touching neither wall.
  MoveRepeatedly(controller, {0.3f, 0, 0.3f}, 30);
  ExpectNear(player->position(), {3 - 0.5f - kSkin, kSkin, 5 - 0.5f - kSkin}, 1e-3f);
  ExpectNear(controller.Move({0.3f, 0, 0.3f}), Vector3(0.0f), 1e-3f);

  // Along the second wall, away from the first: free again.
  const Vector3 back = controller.Move({-1, 0, 0.5f});
  ExpectNear(back, {-1, 0, 0}, 1e-3f);
}

TEST_F(CharacterControllerTest, LandsOnTheFloorAndIsGroundedUntilItLeavesIt) {
  CharacterController& controller = Player({0, 2, 0});
  controller.Move({0, -0.5f, 0});
  EXPECT_FALSE(controller.isGrounded()) << "still 1.5 above the floor";
  EXPECT_NEAR(player->position().y, 1.5f, 1e-5f);

  MoveRepeatedly(controller, {0, -0.5f, 0}, 4);
  EXPECT_TRUE(controller.isGrounded());
  EXPECT_NEAR(player->position().y, kSkin, 1e-5f);

  // Standing still, and walking across the floor, keep it grounded at the same height.
  controller.Move(Vector3(0.0f));
  EXPECT_TRUE(controller.isGrounded());
  controller.Move({0.4f, -0.1f, 0.3f});
  EXPECT_TRUE(controller.isGrounded());
  ExpectNear(player->position(), {0.4f, kSkin, 0.3f}, 1e-4f);

  // Up, away from it: no longer grounded.
  controller.Move({0, 1, 0});
  EXPECT_FALSE(controller.isGrounded());
  EXPECT_NEAR(player->position().y, 1 + kSkin, 1e-4f);
}

TEST_F(CharacterControllerTest, StopsUnderACeiling) {
  Block({-5, 3, -5}, {5, 4, 5});  // its underside 3 up, 1 above the capsule's top
  CharacterController& controller = Player({0, kSkin, 0});
  const Vector3 moved = controller.Move({0, 5, 0});
  EXPECT_NEAR(player->position().y + 2.0f, 3.0f - kSkin, 1e-4f);
  EXPECT_NEAR(moved.y, 1 - 2 * kSkin, 1e-4f);
  EXPECT_FALSE(controller.isGrounded());
}

// The default step offset is 0.3. The rounded bottom of the capsule would let it slide up
// any edge below its radius, and a step lifts it enough to hang on edges a little higher;
// only edges up to the step offset are climbed. One it does not climb stops the capsule
// where its bottom sphere (centre 0.51 up) first touches the edge.
TEST_F(CharacterControllerTest, ClimbsEdgesUpToTheStepOffsetOnly) {
  struct Case {
    float height;
    bool climbs;
  };
  for (const Case& c : {Case{0.1f, true}, Case{0.25f, true}, Case{0.29f, true}, Case{0.35f, false},
                        Case{0.4f, false}, Case{0.6f, false}, Case{1.5f, false}}) {
    SCOPED_TRACE("edge " + std::to_string(c.height));
    Restart();
    Block({2, 0, -5}, {6, c.height, 5});
    CharacterController& controller = Player({0, kSkin, 0});
    MoveRepeatedly(controller, {0.1f, -0.05f, 0}, 40);  // 4 units toward it, with a little gravity
    EXPECT_TRUE(controller.isGrounded());
    if (c.climbs) {
      ExpectNear(player->position(), {4, c.height + kSkin, 0}, 2e-3f);
    } else {
      const float below = 0.5f + kSkin - c.height;
      const float reach = below > 0.0f ? std::sqrt(0.25f - below * below) : 0.5f;
      ExpectNear(player->position(), {2 - reach - kSkin, kSkin, 0}, 2e-3f);
    }
  }
}

TEST_F(CharacterControllerTest, WalksOffAPlatformDownToTheFloor) {
  Block({-5, 0, -5}, {2, 0.2f, 5});  // 0.2 high, ending at x = 2
  CharacterController& controller = Player({0, 0.2f + kSkin, 0});
  MoveRepeatedly(controller, {0.1f, -0.05f, 0}, 40);
  ExpectNear(player->position(), {4, kSkin, 0}, 2e-3f);
  EXPECT_TRUE(controller.isGrounded());
}

// A slope is climbed by steps: each move rises far less than the step offset.
TEST_F(CharacterControllerTest, WalksUpARamp) {
  const float slope = 10.0f * engine::math::kDeg2Rad;
  const Vector3 along(std::cos(slope), std::sin(slope), 0);
  const Vector3 normal(-std::sin(slope), std::cos(slope), 0);
  // A slab whose top face starts at (2, 0, 0) and rises toward +x.
  engine::BoxCollider& ramp =
      Add<engine::BoxCollider>(Vector3(2, 0, 0) + along * 5.0f - normal * 0.5f, Vector3(0.0f), Vector3(10, 1, 10));
  ramp.node().SetLocalRotation(engine::math::AngleAxis(slope, {0, 0, 1}));
  CharacterController& controller = Player({0, kSkin, 0});
  for (int i = 0; i < 40; ++i) {
    controller.Move({0.1f, -0.05f, 0});
    ASSERT_TRUE(controller.isGrounded()) << "move " << i;
  }
  // On the slope the bottom sphere rests on the face, its centre r / cos(slope) above it.
  const float surface = 2 * std::tan(slope);
  ExpectNear(player->position(), {4, surface + 0.5f / std::cos(slope) - 0.5f + kSkin, 0}, 2e-3f);
}

TEST_F(CharacterControllerTest, PassesWhatItDoesNotCollideWith) {
  struct Case {
    std::string name;
    bool trigger;
    bool disabled;
    int layer;
    bool onOwnNode;
    bool blocks;
  };
  for (const Case& c : {
           Case{"a solid collider", false, false, 0, false, true},
           Case{"a trigger", true, false, 0, false, false},
           Case{"a disabled collider", false, true, 0, false, false},
           Case{"a layer off the mask", false, false, 5, false, false},
           Case{"its own node's child", false, false, 0, true, false},
       }) {
    SCOPED_TRACE(c.name);
    Restart();
    CharacterController& controller = Player({0, kSkin, 0});
    controller.SetCollisionMask(~engine::LayerMask::Of(5));
    // Its own capsule collider, which the capsule always overlaps, is never in the way.
    player->AddComponent<engine::CapsuleCollider>(Vector3(0, 1, 0), 0.5f, 2.0f);
    engine::Node& parent = c.onOwnNode ? *player : *root;
    engine::BoxCollider& box = AddUnder<engine::BoxCollider>(parent, {2.5f, 1, 0}, Vector3(0.0f), Vector3(1, 2, 4));
    box.SetIsTrigger(c.trigger);
    box.SetEnabled(!c.disabled);
    box.node().SetLayer(c.layer);
    controller.Move({4, 0, 0});
    EXPECT_NEAR(player->position().x, c.blocks ? 2 - 0.5f - kSkin : 4, 2e-4f);
  }
}

TEST_F(CharacterControllerTest, GoesAroundARoundObstacleOffItsLine) {
  // A ball at the height of the capsule's middle, a little to the side of its way: the
  // capsule slides round it, never closer than the two radii, and carries on.
  Add<engine::SphereCollider>({3, 1, 0.4f}, Vector3(0.0f), 0.5f);
  CharacterController& controller = Player({0, kSkin, 0});
  for (int i = 0; i < 60; ++i) {
    controller.Move({0.1f, 0, 0});
    const Vector3 p = player->position();
    ASSERT_GE(glm::length(glm::vec2(p.x - 3, p.z - 0.4f)), 1.0f - 1e-3f) << "move " << i;
  }
  EXPECT_GT(player->position().x, 5.0f);
  // Just clear of the ball's side once past it.
  EXPECT_LE(player->position().z, 0.4f - 1.0f);
  EXPECT_GE(player->position().z, 0.4f - 1.0f - 2 * kSkin);
}

TEST_F(CharacterControllerTest, ItsSizeAndCentreShapeTheCapsule) {
  CharacterController& controller = Player({0, kSkin, 0});
  controller.SetRadius(-1.0f);
  EXPECT_EQ(controller.radius(), 0.0f);
  controller.SetHeight(-3.0f);
  EXPECT_EQ(controller.height(), 0.0f);

  // Radius 1 and height 3 about a centre 1.5 up: from the feet to 3 above them.
  controller.SetRadius(1.0f);
  controller.SetHeight(3.0f);
  controller.SetCenter({0, 1.5f, 0});
  Block({3, 0, -5}, {4, 6, 5});
  Block({-5, 4, -5}, {2.9f, 5, 5});
  controller.Move({5, 0, 0});
  EXPECT_NEAR(player->position().x, 3 - 1 - kSkin, 2e-4f);
  controller.Move({0, 5, 0});
  EXPECT_NEAR(player->position().y, 4 - 3 - kSkin, 2e-4f);
}

// Two walls meeting at 60 degrees, the opening toward -x: a capsule pushed into the V stops
// where it touches both, and pushing on does not shake it about.
TEST_F(CharacterControllerTest, WedgesStillInANarrowCorner) {
  const Vector3 apex(3, 1, 0);
  for (const float side : {1.0f, -1.0f}) {
    const Vector3 along(-std::cos(engine::math::kPi / 6), 0, side * 0.5f);  // from the apex outward
    const Vector3 inward(-0.5f, 0, -side * std::cos(engine::math::kPi / 6));
    engine::BoxCollider& wall = Add<engine::BoxCollider>(apex + along * 3.0f - inward * 0.1f, Vector3(0.0f),
                                                         Vector3(0.2f, 4, 6));
    wall.node().SetLocalRotation(engine::math::LookRotation(along));
  }
  CharacterController& controller = Player({0, kSkin, 0});
  MoveRepeatedly(controller, {0.1f, 0, 0}, 40);
  // Both walls a radius and the skin away: the axis (r + skin) / sin 30 from the apex.
  ExpectNear(player->position(), {3 - 2 * (0.5f + kSkin), kSkin, 0}, 2e-3f);
  for (int i = 0; i < 10; ++i) {
    const Vector3 before = player->position();
    controller.Move({0.1f, 0, 0.02f});
    ExpectNear(player->position(), before, 1e-4f);
  }
}

// Placed overlapping something, the capsule is not held fast by it: it can leave a wall it
// sinks into, and walk out of a block its axis lies inside.
TEST_F(CharacterControllerTest, AnOverlapAtTheStartDoesNotHoldItFast) {
  struct Case {
    std::string name;
    Vector3 blockMin, blockMax;
    Vector3 move;
  };
  for (const Case& c : {
           Case{"away from a wall it sinks into", {0.4f, 0, -5}, {1.4f, 4, 5}, {-2, 0, 0}},
           Case{"along a wall it sinks into", {0.4f, 0, -5}, {1.4f, 4, 5}, {0, 0, 2}},
           Case{"out of a block about its axis", {-0.2f, 0.8f, -0.2f}, {0.2f, 1.2f, 0.2f}, {2, 0, 0}},
       }) {
    SCOPED_TRACE(c.name);
    Restart();
    Block(c.blockMin, c.blockMax);
    CharacterController& controller = Player({0, kSkin, 0});
    ExpectNear(controller.Move(c.move), c.move, 1e-4f);
  }
}
