/*
 * Checks the punch, a swing out from rest that dies away: first as a bare curve, then as a scale
 * tween, then as the squash a button press sets off. The caller gives the tween its rest scale, so
 * a punch begun in the middle of another still settles at the right size.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Log.h"
#include "engine/tween/ButtonSquash.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Button.h"
#include "tests/support/TweenFixture.h"

using engine::Vector3;

namespace {
bool Near(const Vector3& a, const Vector3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }
}  // namespace

TEST(PunchShapeTest, SwingsOutThenBackLessAndEndsAtRest) {
  EXPECT_EQ(engine::PunchShape(0.0f), 0.0f);
  EXPECT_NEAR(engine::PunchShape(1.0f), 0.0f, 1e-6f);
  // The expected points fit three half turns of a sine fading by 1 - t: at t = 1/6 the sine is 1,
  // giving 5/6, and at 0.5 it is -1, giving -0.5.
  EXPECT_NEAR(engine::PunchShape(1.0f / 6.0f), 5.0f / 6.0f, 1e-5f) << "the first swing, out";
  EXPECT_NEAR(engine::PunchShape(0.5f), -0.5f, 1e-5f) << "the swing back, smaller";
  EXPECT_GT(engine::PunchShape(5.0f / 6.0f), 0.0f);
  EXPECT_LT(engine::PunchShape(5.0f / 6.0f), 0.2f);
  EXPECT_EQ(engine::PunchShape(-1.0f), 0.0f) << "held to its span";
  EXPECT_NEAR(engine::PunchShape(2.0f), 0.0f, 1e-6f);
}

TEST_F(TweenTest, APunchOfTheScaleReturnsToTheGivenRestEvenFromTheMiddleOfAnother) {
  root->SetLocalScale(Vector3(2.0f));
  engine::TweenPunchScale(*root, Vector3(2.0f), Vector3(0.5f, -0.5f, 0.0f), 0.6f);
  Run(0.0);  // starts
  // 0.1 s of 0.6 s is t = 1/6, the first peak, so x is 2 + 0.5 * 5/6, about 2.417.
  Run(0.1);
  EXPECT_TRUE(Near(root->localScale(), Vector3(2.0f + 0.5f * 5.0f / 6.0f, 2.0f - 0.5f * 5.0f / 6.0f, 2.0f)))
      << "linear whatever the default ease";
  // A second punch over the running one, given the same rest.
  engine::Tweens::Kill(root);
  engine::TweenPunchScale(*root, Vector3(2.0f), Vector3(0.5f, -0.5f, 0.0f), 0.6f);
  Run(0.0);
  Run(0.1, 10);
  EXPECT_TRUE(Near(root->localScale(), Vector3(2.0f)));
}

TEST_F(TweenTest, APressedButtonSquashesAndSettlesBackAtItsScale) {
  root->SetLocalScale(Vector3(1.0f, 2.0f, 1.0f));
  auto& button = root->AddComponent<engine::ui::Button>();
  root->AddComponent<engine::ButtonSquash>();
  ASSERT_TRUE(button.Press());
  Run(0.0);
  Run(engine::ButtonSquash::kDuration / 6.0);
  const Vector3 squashed = root->localScale();
  EXPECT_GT(squashed.x, 1.05f) << "wider";
  EXPECT_LT(squashed.y, 1.85f) << "flatter, by the node's own scale";
  // The node is squashed at this moment; taking that scale as the new rest would leave the button
  // deformed, which the last check rules out.
  button.Press();  // again during the squash
  Run(0.0);
  Run(engine::ButtonSquash::kDuration / 4.0, 5);
  EXPECT_TRUE(Near(root->localScale(), Vector3(1.0f, 2.0f, 1.0f)));
}

TEST_F(TweenTest, ASquashWithoutAButtonSaysSo) {
  root->AddComponent<engine::ButtonSquash>();
  ASSERT_EQ(engine().log().Lines().size(), 1u);
  EXPECT_NE(engine().log().Lines()[0].text.find("no button"), std::string::npos);
}
