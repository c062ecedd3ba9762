/*
 * Checks the state behind what is drawn: animator parameters, materials, blend shapes and trails.
 * Each test adds the components it needs to one root node in a fresh scene, changes them through
 * their setters and reads the result back, so no pixels are compared. The trail test alone steps
 * frames, because its points come and go with time. The material test depends on its order of
 * calls, since each step starts from the material the previous one left in use.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Trail.h"
#include "tests/support/EngineFixture.h"

using engine::Animator;
using engine::Material;
using engine::Vector3;
using engine::Vector4;

// The root pointer is set inside the Load callback, so it is null until SetUp has run; the tests
// hang their components on it and don't own it.
class LooksTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Load("s", [&](engine::Scene& s) { root = &s.CreateRoot("root"); });
  }
  engine::Node* root = nullptr;
};

TEST_F(LooksTest, AnimatorParametersByNameAndById) {
  Animator& animator = root->AddComponent<Animator>();
  const int play = Animator::StringToHash("play");
  EXPECT_EQ(play, Animator::StringToHash("play"));
  EXPECT_NE(play, Animator::StringToHash("Play"));
  EXPECT_EQ(Animator::NameOfHash(play), "play");

  // One set goes by hash and one by name, and both land on the same parameter, giving a count of
  // 2. Resetting lowers the flag but leaves the count, so the count tells how often a trigger was
  // set even after it was consumed.
  animator.SetTrigger(play);
  animator.SetTrigger("play");
  EXPECT_TRUE(animator.GetTrigger("play"));
  EXPECT_EQ(animator.TriggerCount(play), 2);
  animator.ResetTrigger("play");
  EXPECT_FALSE(animator.GetTrigger(play));
  EXPECT_EQ(animator.TriggerCount("play"), 2);
  // A trigger that was never set reads as false with a count of 0 instead of failing.
  EXPECT_FALSE(animator.GetTrigger("Trigger"));
  EXPECT_EQ(animator.TriggerCount("Trigger"), 0);

  EXPECT_FALSE(animator.GetBool("Welding"));
  animator.SetBool("Welding", true);
  EXPECT_TRUE(animator.GetBool(Animator::StringToHash("Welding")));
  animator.SetBool(Animator::StringToHash("Welding"), false);
  EXPECT_FALSE(animator.GetBool("Welding"));
}

TEST_F(LooksTest, ARenderersOwnMaterialIsACopyThatChangesNothingElse) {
  auto shared = std::make_shared<Material>("Crack", Vector4(1, 0, 0, 1));
  shared->SetFloat("_WipeReveal", 0.55f);
  auto& first = root->AddComponent<engine::MeshRenderer>();
  auto& second = root->CreateChild("b").AddComponent<engine::MeshRenderer>();
  first.SetSharedMaterial(shared);
  second.SetMaterial(shared);
  // SetMaterial makes no copy here: the renderer holds the very same object until its own material
  // is asked for.
  EXPECT_EQ(second.sharedMaterial(), shared);

  // Asking for material() creates the instance, so this write goes to the copy. From then on
  // sharedMaterial() returns that copy too, while the original keeps 0.55.
  first.material().SetFloat("_WipeReveal", -0.55f);
  EXPECT_TRUE(first.hasMaterialInstance());
  EXPECT_EQ(first.material().name(), "Crack (Instance)");
  EXPECT_FLOAT_EQ(first.sharedMaterial()->GetFloat("_WipeReveal"), -0.55f);
  EXPECT_FLOAT_EQ(shared->GetFloat("_WipeReveal"), 0.55f);
  EXPECT_FLOAT_EQ(second.material().GetFloat("_WipeReveal"), 0.55f);

  // Assigning a shared material again drops the instance.
  first.SetMaterial(shared);
  EXPECT_FALSE(first.hasMaterialInstance());
  EXPECT_FLOAT_EQ(first.sharedMaterial()->GetFloat("_WipeReveal"), 0.55f);

  // The next instance is a fresh copy of what is in use now (its storage may be the old
  // instance's), unless someone still holds the old one, which stays as it was.
  auto other = std::make_shared<Material>("Weld", Vector4(0, 1, 0, 1));
  first.material().SetFloat("_WipeReveal", 9.0f);
  // This extra reference keeps the Crack instance alive with its 9.0, so the next instance has to
  // be a separate object; writing into the old one would change it under its holder.
  const std::shared_ptr<Material> held = first.sharedMaterial();
  first.SetSharedMaterial(other);
  EXPECT_EQ(first.material().name(), "Weld (Instance)");
  // A fresh copy carries over no floats from the previous instance: Weld never had this one.
  EXPECT_FALSE(first.material().HasFloat("_WipeReveal"));
  EXPECT_EQ(first.material().color(), Vector4(0, 1, 0, 1));
  EXPECT_NE(first.sharedMaterial(), held);
  EXPECT_EQ(held->name(), "Crack (Instance)");
  EXPECT_FLOAT_EQ(held->GetFloat("_WipeReveal"), 9.0f);
  first.SetSharedMaterial(shared);
  EXPECT_EQ(first.material().name(), "Crack (Instance)");  // the Weld instance's storage, reused
  EXPECT_FLOAT_EQ(first.material().GetFloat("_WipeReveal"), 0.55f);
  EXPECT_EQ(other->name(), "Weld");
}

TEST_F(LooksTest, MaterialLerpBlendsColoursAndFloatsByAClampedFraction) {
  Material hot("Hot", Vector4(1, 0.5f, 0, 1));
  hot.SetEmission({4, 2, 0, 1});
  hot.SetFloat("_Glow", 1.0f);
  hot.SetFloat("_OnlyHot", 7.0f);
  Material cool("Cool", Vector4(0.2f, 0.2f, 0.2f, 1));
  cool.SetFloat("_Glow", 0.0f);
  struct Case {
    float t;
    Vector4 color;
    Vector4 emission;
    float glow;
  };
  // At 0.5 red is (1 + 0.2) / 2 = 0.6 and the emission is halved, as the cool end emits no colour.
  // The fraction 1.02 must give the same as 1; unclamped, the glow would fall to -0.02.
  const Case cases[] = {
      {0.0f, {1, 0.5f, 0, 1}, {4, 2, 0, 1}, 1.0f},
      {0.5f, {0.6f, 0.35f, 0.1f, 1}, {2, 1, 0, 1}, 0.5f},
      {1.0f, {0.2f, 0.2f, 0.2f, 1}, {0, 0, 0, 1}, 0.0f},
      {1.02f, {0.2f, 0.2f, 0.2f, 1}, {0, 0, 0, 1}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    Material blended("Mark");
    blended.SetFloat("_Own", 3.0f);
    blended.Lerp(hot, cool, c.t);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(blended.color()[i], c.color[i], 1e-6f);
      EXPECT_NEAR(blended.emission()[i], c.emission[i], 1e-6f);
    }
    EXPECT_NEAR(blended.GetFloat("_Glow"), c.glow, 1e-6f);
    // A float that only one end has is taken over unblended at every fraction, and one that
    // neither end has stays as the target had it.
    EXPECT_FLOAT_EQ(blended.GetFloat("_OnlyHot"), 7.0f);
    EXPECT_FLOAT_EQ(blended.GetFloat("_Own"), 3.0f);
    EXPECT_EQ(blended.name(), "Mark");
  }
}

TEST_F(LooksTest, BlendShapeWeightsFollowTheMeshShapes) {
  auto mesh = std::make_shared<engine::Mesh>("Water");
  mesh->SetVertices({{0, 0, 0}, {1, 0, 0}});
  EXPECT_EQ(mesh->AddBlendShape("Fill", {{0, 2, 0}, {0, 4, 0}}), 0);
  // A shape needs one offset per vertex. One offset for two vertices is refused with -1, and the
  // shape count stays at 1.
  EXPECT_EQ(mesh->AddBlendShape("Bad", {{0, 1, 0}}), -1);
  auto& renderer = root->AddComponent<engine::SkinnedMeshRenderer>();
  renderer.SetMesh(mesh);

  EXPECT_EQ(renderer.blendShapeCount(), 1);
  EXPECT_FLOAT_EQ(renderer.GetBlendShapeWeight(0), 0.0f);
  renderer.SetBlendShapeWeight(0, 50.0f);
  EXPECT_FLOAT_EQ(renderer.GetBlendShapeWeight(0), 50.0f);
  const auto shown = renderer.BlendedVertices();
  ASSERT_EQ(shown.size(), 2u);
  // Weights are percentages: 50 adds half of each offset, so the second vertex goes from (1, 0, 0)
  // to (1, 2, 0) with its offset of (0, 4, 0).
  EXPECT_EQ(shown[0], Vector3(0, 1, 0));
  EXPECT_EQ(shown[1], Vector3(1, 2, 0));

  const std::size_t linesBefore = engine().log().Lines().size();
  // Index 1 is past the only shape: the call stores nothing and writes exactly one log line.
  renderer.SetBlendShapeWeight(1, 10.0f);
  EXPECT_FLOAT_EQ(renderer.GetBlendShapeWeight(1), 0.0f);
  EXPECT_EQ(engine().log().Lines().size(), linesBefore + 1);
}

TEST_F(LooksTest, ATrailRecordsThePathWhileEmittingAndEnabled) {
  auto& trail = root->AddComponent<engine::Trail>();
  trail.SetTime(0.5f);
  trail.SetEmitting(false);
  Frames(1);
  for (int i = 0; i < 5; ++i) {
    root->SetPosition({float(i), 0, 0});
    Frames(1);
  }
  EXPECT_TRUE(trail.points().empty());

  trail.SetEmitting(true);
  for (int i = 0; i < 5; ++i) {
    root->SetPosition({float(i), 0, 0});
    Frames(1);
  }
  // Five frames last about 0.08 s, well under the trail's 0.5 s, so no point has faded yet.
  EXPECT_EQ(trail.points().size(), 5u);
  Frames(1);  // standing still adds nothing
  EXPECT_EQ(trail.points().size(), 5u);

  trail.SetEnabled(false);
  // A disabled trail doesn't age its points: all five are still there after 60 frames, and they go
  // only in the first frame after it is enabled again.
  Frames(60);
  EXPECT_EQ(trail.points().size(), 5u);
  trail.SetEnabled(true);
  Frames(1);  // the old points have faded; the one where it stands is new
  EXPECT_EQ(trail.points().size(), 1u);
  trail.Clear();
  EXPECT_TRUE(trail.points().empty());
}
