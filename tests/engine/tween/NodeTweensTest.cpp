/*
 * Checks the tweens that move a node's position, scale and rotation, and the generic ToMember form
 * that works on other owners through a getter and a setter. A table drives the pose shortcuts: the
 * test makes a fresh node for each row, starts the tween, and compares the property at half time
 * and at the end. Linear easing is set where values are compared midway, so they are plain
 * proportions.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtx/string_cast.hpp>

#include "engine/render/Material.h"
#include "engine/tween/NodeTweens.h"
#include "tests/support/TweenFixture.h"

using engine::Ease;
using engine::Node;
using engine::TweenHandle;
using engine::Tweens;
using engine::Vector3;

namespace {

bool Near(const Vector3& a, const Vector3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

struct PoseCase {
  const char* name;
  // These are plain function pointers, so the lambdas in the table cannot capture anything; the
  // node comes in as the argument.
  TweenHandle (*make)(Node&);
  Vector3 (*read)(const Node&);
  Vector3 half;
  Vector3 end;
};

// The node sits under a parent at (10, 0, 0) scaled 2, starting at local (1, 1, 1).
const PoseCase kPoseCases[] = {
    {"local position", [](Node& n) { return engine::TweenLocalPosition(n, Vector3(3.0f, 1.0f, -1.0f), 1.0f); },
     [](const Node& n) { return n.localPosition(); }, Vector3(2.0f, 1.0f, 0.0f), Vector3(3.0f, 1.0f, -1.0f)},
    {"world position", [](Node& n) { return engine::TweenPosition(n, Vector3(10.0f), 1.0f); },
     [](const Node& n) { return n.position(); }, Vector3(11.0f, 6.0f, 6.0f), Vector3(10.0f)},
    {"local scale", [](Node& n) { return engine::TweenLocalScale(n, Vector3(0.0f), 1.0f); },
     [](const Node& n) { return n.localScale(); }, Vector3(0.5f), Vector3(0.0f)},
    {"one axis of the local scale", [](Node& n) { return engine::TweenLocalScaleAxis(n, 1, 3.0f, 1.0f); },
     [](const Node& n) { return n.localScale(); }, Vector3(1.0f, 2.0f, 1.0f), Vector3(1.0f, 3.0f, 1.0f)},
};

}  // namespace

TEST_F(TweenTest, NodeShortcutsMoveTheirPropertyAndTargetTheNode) {
  Node& parent = root->CreateChild("parent");
  parent.SetLocalPosition(Vector3(10.0f, 0.0f, 0.0f));
  parent.SetLocalScale(Vector3(2.0f));
  for (const PoseCase& c : kPoseCases) {
    SCOPED_TRACE(c.name);
    Node& node = parent.CreateChild(c.name);
    // Under this parent local (1, 1, 1) is world (10 + 2 * 1, 2, 2) = (12, 2, 2), so halfway to
    // world (10, 10, 10) is (11, 6, 6).
    node.SetLocalPosition(Vector3(1.0f));
    c.make(node).SetEase(Ease::Linear);
    EXPECT_TRUE(Tweens::IsTweening(&node));
    Run(0.5);
    EXPECT_TRUE(Near(c.read(node), c.half)) << glm::to_string(c.read(node));
    Run(0.5);
    EXPECT_TRUE(Near(c.read(node), c.end)) << glm::to_string(c.read(node));
    EXPECT_FALSE(Tweens::IsTweening(&node));
  }
}

TEST_F(TweenTest, LocalRotationTurnsTheShortWayAndEndsOnTheAskedAngles) {
  Node& node = root->CreateChild("turner");
  node.SetLocalEulerAngles(Vector3(0.0f, 350.0f, 0.0f));
  // The short way from 350 to 30 is 40 degrees up, so halfway is 370, read back as 10.
  engine::TweenLocalRotation(node, Vector3(0.0f, 30.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_NEAR(node.localEulerAngles().y, 10.0f, 1e-3f) << "through 0, not down through 180";
  Run(0.5);
  EXPECT_TRUE(Near(node.localEulerAngles(), Vector3(0.0f, 30.0f, 0.0f)));

  // The welder's merge flight: back to zero angles from past half a turn: up through 360.
  node.SetLocalEulerAngles(Vector3(0.0f, 200.0f, 0.0f));
  // From 200 the way up to 360 is 160 degrees against 200 down, so halfway is 200 + 80 = 280.
  engine::TweenLocalRotation(node, Vector3(0.0f), 1.0f).SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_NEAR(node.localEulerAngles().y, 280.0f, 1e-3f);
  Run(0.5);
  EXPECT_TRUE(Near(node.localEulerAngles(), Vector3(0.0f)));
}

TEST_F(TweenTest, KillingANodesTweensStopsTheShortcuts) {
  Node& node = root->CreateChild("n");
  engine::TweenLocalPosition(node, Vector3(1.0f), 1.0f);
  engine::TweenLocalScale(node, Vector3(0.0f), 1.0f);
  Run(0.5);
  // Both shortcuts use the node as their target, hence the count of 2.
  EXPECT_EQ(Tweens::Kill(&node), 2);
  const Vector3 position = node.localPosition();
  Run(1.0);
  EXPECT_EQ(node.localPosition(), position);
}

// The generic form the one-line shortcuts of other property kinds are written with.
TEST_F(TweenTest, MemberTweensReachAnyOwnerAndDieWithAnEngineObject) {
  engine::Material material("crack");
  material.SetFloat("_WipeReveal", 0.55f);
  Tweens::ToMember(
      material, [](const engine::Material& m) { return m.GetFloat("_WipeReveal"); },
      [](engine::Material& m, float v) { m.SetFloat("_WipeReveal", v); }, 0.275f, 1.0f)
      .SetEase(Ease::Linear);
  EXPECT_TRUE(Tweens::IsTweening(&material));

  struct Fader : engine::Component {
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a; }
    float alpha_ = 1.0f;
  };
  Fader& fader = root->AddComponent<Fader>();
  // Member function pointers can stand in for the getter and setter lambdas. The owner is a
  // component here, so destroying it ends the tween without a separate link.
  Tweens::ToMember(fader, &Fader::alpha, &Fader::SetAlpha, 0.0f, 1.0f).SetEase(Ease::Linear);
  Run(0.25);
  // A quarter of the way from 0.55 to 0.275 is 0.55 - 0.25 * 0.275 = 0.48125.
  EXPECT_FLOAT_EQ(material.GetFloat("_WipeReveal"), 0.48125f);
  EXPECT_FLOAT_EQ(fader.alpha(), 0.75f);
  engine::Destroy(fader);
  Run(0.25);
  EXPECT_EQ(tweens().activeCount(), 1u) << "the fader's tween died with it";
  Run(0.5);
  EXPECT_FLOAT_EQ(material.GetFloat("_WipeReveal"), 0.275f);
}
