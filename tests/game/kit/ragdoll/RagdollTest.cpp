// The ragdoll handlers on the dynamics world: set-up, opening and closing (and opening
// again), the pushes of an opening with force, the object's explosion, mask faults and
// parts without colliders, and a jointed character falling as one onto a floor.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/dynamics/Joint.h"
#include "engine/render/Animator.h"
#include "game/kit/ragdoll/CharacterRagdollHandler.h"
#include "game/kit/ragdoll/ObjectRagdollHandler.h"
#include "tests/engine/physics/dynamics/DynamicsFixture.h"

using engine::BoxCollider;
using engine::Collider;
using engine::LayerMask;
using engine::Node;
using engine::Rigidbody;
using engine::Vector3;

namespace {

// Neither layer is 0, the one a fresh node has, so a part the handler has not touched can be told
// from a closed or open one.
constexpr int kClosedLayer = 8;
constexpr int kOpenLayer = 9;
constexpr float kStep = 1.0f / 60.0f;

// The collider has to be added separately: a body without one is not taken up as a ragdoll part.
Rigidbody& Part(Node& node, const Vector3& localPosition, float mass = 1.0f) {
  node.SetLocalPosition(localPosition);
  Rigidbody& body = node.AddComponent<Rigidbody>();
  body.SetMass(mass);
  return body;
}

// The anchor is in the node's own space. The parent body must exist already, so joints are made
// after all the bodies.
void JoinTo(Node& node, Rigidbody& parent, const Vector3& anchor) {
  auto& joint = node.AddComponent<engine::Joint>();
  joint.SetConnectedBody(&parent);
  joint.SetAnchor(anchor);
}

// A character: pelvis, spine, head (the rig's one sphere), two legs; jointed or loose.
struct CharacterRig {
  // These pointers refer to components owned by the scene's nodes and hold as long as the
  // character exists.
  CharacterRagdollHandler* handler = nullptr;
  engine::Animator* animator = nullptr;
  Rigidbody* pelvis = nullptr;
  Rigidbody* spine = nullptr;
  Rigidbody* head = nullptr;
  std::vector<Rigidbody*> parts;  // in hierarchy order
};

CharacterRig MakeCharacter(Node& parent, const Vector3& at, bool jointed) {
  CharacterRig rig;
  // The handler has finished its set-up when Instantiate returns, so masks, tags and pelvis are
  // assigned inside the builder.
  engine::Instantiate(
      [&](Node& p) -> Node& {
        Node& character = p.CreateChild("Hero");
        character.SetLocalPosition(at);
        rig.animator = &character.AddComponent<engine::Animator>();
        Node& pelvis = character.CreateChild("pelvis");
        pelvis.AddComponent<BoxCollider>(Vector3(0.0f), Vector3(0.4f, 0.3f, 0.3f));
        // Offsets add up through the hierarchy: above the character's root the pelvis sits at 1.2,
        // the spine at 1.6, the head at 2.0 and the legs at 0.6.
        rig.pelvis = &Part(pelvis, {0, 1.2f, 0}, 10.0f);
        Node& spine = pelvis.CreateChild("spine");
        spine.AddComponent<BoxCollider>(Vector3(0.0f), Vector3(0.35f, 0.4f, 0.25f));
        rig.spine = &Part(spine, {0, 0.4f, 0}, 8.0f);
        Node& head = spine.CreateChild("head");
        head.AddComponent<engine::SphereCollider>(Vector3(0.0f), 0.15f);
        rig.head = &Part(head, {0, 0.4f, 0}, 4.0f);
        Node& legL = pelvis.CreateChild("legL");
        legL.AddComponent<engine::CapsuleCollider>(Vector3(0.0f), 0.08f, 0.8f, 1);
        Rigidbody& left = Part(legL, {-0.12f, -0.6f, 0}, 5.0f);
        Node& legR = pelvis.CreateChild("legR");
        legR.AddComponent<engine::CapsuleCollider>(Vector3(0.0f), 0.08f, 0.8f, 1);
        Rigidbody& right = Part(legR, {0.12f, -0.6f, 0}, 5.0f);
        if (jointed) {
          // Spine and head are each 0.4 above their parent, so -0.2 puts the joint half way. A leg
          // hangs 0.6 below the pelvis, and 0.45 up from its middle is 0.15 below the pelvis's
          // centre, the underside of its box.
          JoinTo(spine, *rig.pelvis, {0, -0.2f, 0});
          JoinTo(head, *rig.spine, {0, -0.2f, 0});
          JoinTo(legL, *rig.pelvis, {0, 0.45f, 0});
          JoinTo(legR, *rig.pelvis, {0, 0.45f, 0});
        }
        // Parents come before children and siblings in order of creation. The set-up test compares
        // this list with the handler's index by index, so a new part has to go in at its place in
        // the hierarchy.
        rig.parts = {rig.pelvis, rig.spine, rig.head, &left, &right};
        auto& handler = character.AddComponent<CharacterRagdollHandler>();
        // The active settings belong to the closed, animated state and the passive ones to the
        // open ragdoll.
        handler.activeRigPartMask = LayerMask::Of(kClosedLayer);
        handler.passiveRigPartMask = LayerMask::Of(kOpenLayer);
        handler.activeRigPartTag = "Animated";
        handler.passiveRigPartTag = "Ragdoll";
        handler.pelvisTransform = &pelvis;
        handler.animator = rig.animator;
        rig.handler = &handler;
        return character;
      },
      parent);
  return rig;
}

// A crate of four loose pieces around its root; optionally animated.
struct ObjectRig {
  ObjectRagdollHandler* handler = nullptr;
  engine::Animator* animator = nullptr;
  Node* root = nullptr;
  std::vector<Rigidbody*> parts;
};

// Three pieces lie 1 from the root and one lies 2 away, so the explosion test sees two strengths
// of falloff.
const std::vector<Vector3> kPieces = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 2}, {0, 1, 0}};

ObjectRig MakeObject(Node& parent, const Vector3& at, bool withAnimator) {
  ObjectRig rig;
  engine::Instantiate(
      [&](Node& p) -> Node& {
        Node& crate = p.CreateChild("Crate");
        crate.SetLocalPosition(at);
        if (withAnimator) rig.animator = &crate.AddComponent<engine::Animator>();
        for (const Vector3& piece : kPieces) {
          Node& node = crate.CreateChild("piece");
          node.AddComponent<BoxCollider>(Vector3(0.0f), Vector3(0.3f));
          rig.parts.push_back(&Part(node, piece, 2.0f));
        }
        auto& handler = crate.AddComponent<ObjectRagdollHandler>();
        handler.activeRigPartMask = LayerMask::Of(kClosedLayer);
        handler.passiveRigPartMask = LayerMask::Of(kOpenLayer);
        // The crate's own node is the root, and the burst spreads from there.
        handler.rootTransform = &crate;
        // This stays null for a crate without an animator, a case the handler has to accept.
        handler.animator = rig.animator;
        rig.root = &crate;
        rig.handler = &handler;
        return crate;
      },
      parent);
  return rig;
}

// Every part is closed (kinematic trigger on the closed layer) or open.
void ExpectParts(const std::vector<Rigidbody*>& parts, bool open, const char* tag = nullptr) {
  for (Rigidbody* part : parts) {
    SCOPED_TRACE(part->node().name());
    EXPECT_EQ(part->isKinematic(), !open);
    // The collider is dereferenced unchecked, so parts passed in here must have one.
    EXPECT_EQ(part->GetComponent<Collider>()->isTrigger(), !open);
    EXPECT_EQ(part->node().layer(), open ? kOpenLayer : kClosedLayer);
    // Without a tag argument the tags go unchecked.
    if (tag) {
      EXPECT_EQ(part->node().tag(), tag);
    }
  }
}

class RagdollTest : public DynamicsTest {
 protected:
  // How far each part moves over `frames` frames.
  std::vector<float> MovesOver(const std::vector<Rigidbody*>& parts, int frames) {
    // Positions are noted before the frames run; the result is the straight distance from there,
    // not the length of the way travelled.
    std::vector<Vector3> before;
    for (Rigidbody* part : parts) before.push_back(part->node().position());
    Frames(frames);
    std::vector<float> moves;
    for (std::size_t i = 0; i < parts.size(); ++i) moves.push_back(glm::length(parts[i]->node().position() - before[i]));
    return moves;
  }
};

void ExpectAllAtLeast(const std::vector<float>& moves, float least) {
  for (float m : moves) EXPECT_GE(m, least);
}
void ExpectAllStill(const std::vector<float>& moves) {
  for (float m : moves) EXPECT_LT(m, 1e-5f);
}

}  // namespace

TEST_F(RagdollTest, ACharacterIsSetUpClosedAndOpensClosesAndOpensAgain) {
  // The height of 20 leaves room to fall through every stage without meeting anything.
  CharacterRig rig = MakeCharacter(*root, {0, 20, 0}, true);
  CharacterRagdollHandler& h = *rig.handler;
  EXPECT_EQ(h.pelvisRb.get(), rig.pelvis);
  // The builder hands over the pelvis but no head, so the handler has to find the head by itself.
  EXPECT_EQ(h.headRb.get(), rig.head);
  ASSERT_EQ(h.rigRbs.size(), rig.parts.size());
  ASSERT_EQ(h.rigColliders.size(), rig.parts.size());
  // Body and collider at the same index must belong to the same part, since the two lists are used
  // as pairs.
  for (std::size_t i = 0; i < rig.parts.size(); ++i) {
    EXPECT_EQ(h.rigRbs[i].get(), rig.parts[i]);
    EXPECT_EQ(h.rigColliders[i].get(), rig.parts[i]->GetComponent<Collider>());
  }
  EXPECT_EQ(h.ragdollState, RagdollStates::Closed);
  EXPECT_TRUE(rig.animator->enabled());
  ExpectParts(rig.parts, false, "Animated");
  // The closed parts are kinematic, so half a second of gravity must not shift them.
  ExpectAllStill(MovesOver(rig.parts, 30));

  h.OpenRagdoll(Vector3(0.0f), false);
  EXPECT_EQ(h.ragdollState, RagdollStates::Opened);
  EXPECT_FALSE(rig.animator->enabled());
  ExpectParts(rig.parts, true, "Ragdoll");
  // Thirty frames of a sixtieth make half a second, in which free fall at 9.81 covers about 1.2;
  // the bound of 1 sits just below that.
  ExpectAllAtLeast(MovesOver(rig.parts, 30), 1.0f);  // falling

  h.CloseRagdoll();
  EXPECT_EQ(h.ragdollState, RagdollStates::Closed);
  EXPECT_TRUE(rig.animator->enabled());
  ExpectParts(rig.parts, false, "Animated");
  // The parts were falling when they were closed, so this also shows that no motion carries over
  // into the closed state.
  ExpectAllStill(MovesOver(rig.parts, 30));

  h.OpenRagdoll(Vector3(0.0f), false);
  ExpectParts(rig.parts, true, "Ragdoll");
  ExpectAllAtLeast(MovesOver(rig.parts, 30), 1.0f);

  // Opening an open ragdoll does nothing, and draws nothing.
  rig.animator->SetEnabled(true);
  // The animator was switched back on by hand as a marker: an opening that did its work again
  // would switch it off.
  h.OpenRagdoll(Vector3(5.0f), true);
  EXPECT_TRUE(rig.animator->enabled());
  // The first number of a fresh stream with seed 1 must still be next, so neither this call nor
  // the openings without force have drawn any.
  engine::Rng reference(1);
  EXPECT_EQ(engine::Random::value(), reference.Value());

  // Disabling the bodies closes the parts only.
  h.DisableRigidbodies();
  // Unlike CloseRagdoll, this leaves the state at Opened although the parts themselves are closed.
  EXPECT_EQ(h.ragdollState, RagdollStates::Opened);
  ExpectParts(rig.parts, false, "Animated");
}

TEST_F(RagdollTest, AnObjectWithoutAnAnimatorOpensAndClosesAndOpensAgain) {
  // The second crate stands 10 to the side, clear of the first, which stays in the scene.
  for (const bool withAnimator : {false, true}) {
    SCOPED_TRACE(withAnimator ? "with an animator" : "without an animator");
    ObjectRig rig = MakeObject(*root, {withAnimator ? 10.0f : 0.0f, 20, 0}, withAnimator);
    ObjectRagdollHandler& h = *rig.handler;
    ASSERT_EQ(h.rigRbs.size(), rig.parts.size());
    EXPECT_EQ(h.ragdollState, RagdollStates::Closed);
    // The object's handler is given no tags and the pieces keep the default one, open or closed.
    ExpectParts(rig.parts, false, "Untagged");
    ExpectAllStill(MovesOver(rig.parts, 30));

    h.OpenRagdoll(Vector3(0.0f), false);
    EXPECT_EQ(h.ragdollState, RagdollStates::Opened);
    ExpectParts(rig.parts, true, "Untagged");
    if (rig.animator) {
      EXPECT_FALSE(rig.animator->enabled());
    }
    ExpectAllAtLeast(MovesOver(rig.parts, 30), 1.0f);

    h.CloseRagdoll();
    EXPECT_EQ(h.ragdollState, RagdollStates::Closed);
    // DisableRigidbodies and CloseRagdoll treat the parts alike; what differs is the state and the
    // animator.
    ExpectParts(rig.parts, false);
    if (rig.animator) {
      EXPECT_TRUE(rig.animator->enabled());
    }
    ExpectAllStill(MovesOver(rig.parts, 30));

    h.OpenRagdoll(Vector3(0.0f), false);
    ExpectAllAtLeast(MovesOver(rig.parts, 30), 1.0f);
    h.DisableRigidbodies();
    EXPECT_EQ(h.ragdollState, RagdollStates::Opened);
    ExpectParts(rig.parts, false);
  }
}

TEST_F(RagdollTest, OpeningWithForcePushesThePelvisUpAndAwayAndTheHeadAway) {
  // Without gravity the velocities after the step come from the pushes alone.
  world().SetGravity(Vector3(0.0f));
  // Loose parts, so that each velocity after the step is its own impulse over its mass.
  CharacterRig rig = MakeCharacter(*root, {0, 0, 0}, false);
  const Vector3 head = rig.head->node().position();
  // The offset (3, 0, 4) has length 5, which gives the exact unit direction (0.6, 0, 0.8) used
  // below.
  const Vector3 target = head + Vector3(3, 0, 4);
  rig.handler->OpenRagdoll(target, true);
  world().StepOnce(kStep);

  // The draws come in a fixed order: the pelvis's push away, its push up, then the head's push
  // away. Swapping two of them in the handler changes the expected numbers.
  engine::Rng reference(1);
  const float p = reference.Range(7.5f, 15.0f);
  const float u = reference.Range(10.0f, 50.0f);
  const float h = reference.Range(25.0f, 50.0f);
  const Vector3 d(0.6f, 0.0f, 0.8f);
  // Pushes point away from the target, hence the minus. With p = 10, u = 30 and a mass of 10, the
  // pelvis would move at (-0.6, 3, -0.8).
  ExpectNear(rig.pelvis->velocity(), (-d * p + Vector3(0, u, 0)) / rig.pelvis->mass(), 1e-4f);
  ExpectNear(rig.head->velocity(), -d * h / rig.head->mass(), 1e-4f);
  // The spine gets no push of its own and, being unjointed here, must stay still.
  ExpectNear(rig.spine->velocity(), Vector3(0.0f), 1e-6f);
}

TEST_F(RagdollTest, OpeningWithForceAtTheHeadsOwnPlacePushesThePelvisStraightUp) {
  // Jointed, under gravity, as in play: only the pelvis's upward push is left.
  CharacterRig rig = MakeCharacter(*root, {0, 0, 0}, true);
  // Target and head coincide, so there is no direction to push in. The sideways pushes must come
  // out as zero rather than as an undefined result of normalising a zero vector.
  rig.handler->OpenRagdoll(rig.head->node().position(), true);
  Frames(1);
  const Vector3 pelvis = rig.pelvis->velocity();
  // The joints make the pelvis drag the whole character, 32 in mass against its own 10, so its
  // speed is not simply the push over 10 and only a lower bound is checked.
  EXPECT_GT(pelvis.y, 1.0f);
  EXPECT_NEAR(pelvis.x, 0.0f, 1e-4f);
  EXPECT_NEAR(pelvis.z, 0.0f, 1e-4f);
  for (Rigidbody* part : rig.parts) {
    SCOPED_TRACE(part->node().name());
    EXPECT_NEAR(part->velocity().x, 0.0f, 1e-3f);
    EXPECT_NEAR(part->velocity().z, 0.0f, 1e-3f);
  }
}

TEST_F(RagdollTest, AnObjectOpenedWithForceBurstsFromItsRoot) {
  world().SetGravity(Vector3(0.0f));
  ObjectRig rig = MakeObject(*root, {0, 5, 0}, false);
  rig.handler->explosionForce = 10.0f;
  rig.handler->explosionUpModifier = 0.5f;
  // The far-off target has no part in the expected values: an object bursts from its root,
  // wherever the target is.
  rig.handler->OpenRagdoll(Vector3(100.0f), true);
  world().StepOnce(kStep);
  // The up modifier lowers the point the pushes come from to y = 4.5, so pieces level with the
  // root are thrown upwards too.
  const Vector3 lifted = Vector3(0, 5, 0) - Vector3(0, 0.5f, 0);
  for (std::size_t i = 0; i < rig.parts.size(); ++i) {
    SCOPED_TRACE(i);
    const Vector3 at = Vector3(0, 5, 0) + kPieces[i];  // where it stood when it burst
    // Strength falls off with the distance from the root itself, not from the lowered point, and
    // reaches zero at 10. For the piece at (1, 0, 0) it is 0.9, so its speed is 10 * 0.9 / 2 = 4.5
    // along (1, 0.5, 0), about (4.02, 2.01, 0).
    const float falloff = 1.0f - glm::length(kPieces[i]) / 10.0f;
    const Vector3 expected = glm::normalize(at - lifted) * (10.0f * falloff / 2.0f);
    ExpectNear(rig.parts[i]->velocity(), expected, 2e-3f);
  }
}

struct MaskCase {
  const char* name;
  std::uint32_t mask;
  int layer;             // the part's layer after open, close, open, disable
  // A null pointer means that the case must log no warning from the handler.
  const char* warning;   // part of the warning, or none
};

TEST_F(RagdollTest, AMaskOfNoLayerOrSeveralIsLoggedOnceAndHandledSoundly) {
  // In the last row layers 3 and 5 are the bits 0x08 and 0x20, together the 0x28 in the warning,
  // and the lowest, 3, is used.
  const std::vector<MaskCase> cases = {
      {"one layer", LayerMask::Of(4), 4, nullptr},
      {"no layer: the part keeps the open one", 0u, kOpenLayer, "activeRigPartMask 0x00000000 holds no layer"},
      {"several: the lowest", LayerMask::Of(3) | LayerMask::Of(5), 3, "activeRigPartMask 0x00000028 holds several"},
  };
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so the counts below belong to this case alone.
    engine().log().Clear();
    ObjectRig rig;
    engine::Instantiate(
        [&](Node& p) -> Node& {
          Node& crate = p.CreateChild("Barrel");
          Node& piece = crate.CreateChild("piece");
          piece.AddComponent<BoxCollider>();
          rig.parts.push_back(&piece.AddComponent<Rigidbody>());
          auto& handler = crate.AddComponent<ObjectRagdollHandler>();
          handler.activeRigPartMask = c.mask;
          handler.passiveRigPartMask = LayerMask::Of(kOpenLayer);
          handler.rootTransform = &crate;
          rig.handler = &handler;
          return crate;
        },
        *root);
    // Set-up, CloseRagdoll and DisableRigidbodies each apply the closed mask, so a faulty one is
    // met three times and must still be logged once. With no layer in it, the part stays on the
    // open layer that the opening gave it.
    rig.handler->OpenRagdoll(Vector3(0.0f), false);
    rig.handler->CloseRagdoll();
    rig.handler->OpenRagdoll(Vector3(0.0f), false);
    rig.handler->DisableRigidbodies();
    EXPECT_EQ(rig.parts[0]->node().layer(), c.layer);
    if (c.warning) {
      EXPECT_EQ(WarningsContaining(c.warning), 1);
      EXPECT_EQ(WarningsContaining("ObjectRagdollHandler on 'Barrel'"), 1);
    } else {
      EXPECT_EQ(WarningsContaining("Rigidbody"), 0);
      EXPECT_EQ(WarningsContaining("RagdollHandler"), 0);
    }
    // The barrel is removed and a frame run, so that the next case starts without it.
    engine::Destroy(rig.handler->node());
    Frames(1);
  }
}

TEST_F(RagdollTest, ABodyWithoutAColliderIsNoPartAndTheListsStayPaired) {
  CharacterRagdollHandler* handler = nullptr;
  Rigidbody* bare = nullptr;
  engine::Instantiate(
      [&](Node& p) -> Node& {
        Node& character = p.CreateChild("Hero");
        Node& pelvis = character.CreateChild("pelvis");
        pelvis.AddComponent<BoxCollider>();
        pelvis.AddComponent<Rigidbody>();
        Node& prop = pelvis.CreateChild("prop");
        // The bare body sits between pelvis and head in the hierarchy. If its missing collider
        // were skipped but its body kept, the head's body would be paired with the wrong collider.
        bare = &prop.AddComponent<Rigidbody>();
        Node& head = pelvis.CreateChild("head");
        head.AddComponent<engine::SphereCollider>();
        head.AddComponent<Rigidbody>();
        handler = &character.AddComponent<CharacterRagdollHandler>();
        handler->pelvisTransform = &pelvis;
        handler->activeRigPartMask = LayerMask::Of(kClosedLayer);
        handler->passiveRigPartMask = LayerMask::Of(kOpenLayer);
        return character;
      },
      *root);
  ASSERT_EQ(handler->rigRbs.size(), 2u);
  ASSERT_EQ(handler->rigColliders.size(), 2u);
  // Both entries at an index must sit on the same node, which matching sizes alone would not show.
  for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(&handler->rigColliders[i]->node(), &handler->rigRbs[i]->node());
  EXPECT_EQ(handler->headRb->node().name(), "head");
  EXPECT_EQ(WarningsContaining("the body on 'prop' has no collider"), 1);
  EXPECT_EQ(WarningsContaining("no animator"), 1);
  // Not a part: the closing at set-up left it alone.
  EXPECT_FALSE(bare->isKinematic());
  EXPECT_EQ(bare->node().layer(), 0);
  // The missing animator is warned about but must not stop the opening, even one with force.
  handler->OpenRagdoll(Vector3(0.0f), true);  // no animator: the rest still opens
  EXPECT_FALSE(handler->rigRbs[0]->isKinematic());
  EXPECT_EQ(handler->rigRbs[1]->node().layer(), kOpenLayer);
}

TEST_F(RagdollTest, AnOpenedJointedCharacterFallsAsOneOntoAFloorAndComesToRest) {
  Floor(0.0f);
  CharacterRig rig = MakeCharacter(*root, {0, 3, 0}, true);
  // Each joint's two ends: its anchor, and the same point in the connected body at opening.
  struct Ends {
    const Node* node;
    Vector3 anchor;
    const Node* connected;
    Vector3 inConnected;
  };
  // Filled before the opening, while the pose is still the one built, so each gap starts at zero
  // and later growth is the joint giving way.
  std::vector<Ends> ends;
  for (Rigidbody* part : rig.parts) {
    if (const auto* joint = part->GetComponent<engine::Joint>()) {
      const Node& other = joint->connectedBody()->node();
      ends.push_back({&part->node(), joint->anchor(), &other,
                      other.InverseTransformPoint(part->node().TransformPoint(joint->anchor()))});
    }
  }
  // Five parts give four joints, because the pelvis is the root and has none.
  ASSERT_EQ(ends.size(), 4u);
  // Both points are taken to world space and compared there; the result is the largest gap among
  // the joints at this moment.
  const auto widestGap = [&] {
    float widest = 0.0f;
    for (const Ends& e : ends) {
      widest = std::max(widest, glm::length(e.node->TransformPoint(e.anchor) - e.connected->TransformPoint(e.inConnected)));
    }
    return widest;
  };

  // The target is 1 ahead of the head along z, so the pushes away drive the character towards -z
  // while it falls.
  rig.handler->OpenRagdoll(rig.head->node().position() + Vector3(0, 0, 1), true);
  float widest = 0.0f;
  for (int frame = 0; frame < 300; ++frame) {
    Frames(1);
    // The gap is measured on each frame because the worst strain may come at the landing and be
    // gone by the end.
    widest = std::max(widest, widestGap());
  }
  EXPECT_LT(widest, 0.05f) << "the joints held the parts together all the way";
  // Once at rest the joints must have closed up tighter than the 0.05 allowed on the way.
  EXPECT_LT(widestGap(), 0.01f);
  for (Rigidbody* part : rig.parts) {
    SCOPED_TRACE(part->node().name());
    EXPECT_GT(part->node().position().y, 0.0f) << "above the floor";
    // The pelvis, spine, head and legs all started above 3, so heights under 0.5 mean the
    // character has come down and collapsed, not stayed upright.
    EXPECT_LT(part->node().position().y, 0.5f) << "lying on it";
    EXPECT_LT(glm::length(part->velocity()), 0.01f) << "at rest";
  }
}
