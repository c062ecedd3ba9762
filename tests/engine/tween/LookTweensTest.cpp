/*
 * Runs the shortcuts for a UI position, a label's alpha, a material float and a blend shape weight
 * in a loaded scene, and checks the end values through the components' own getters. It then
 * destroys one owner just after giving it a new tween and checks that the tween goes too.
 */
#include <gtest/gtest.h>

#include "engine/tween/LookTweens.h"
#include "engine/ui/Canvas.h"
#include "tests/support/EngineFixture.h"

class LookTweensTest : public EngineTest {};

TEST_F(LookTweensTest, EachShortcutReachesItsEndValueAndDiesWithItsObject) {
  engine::ui::RectTransform* rect = nullptr;
  engine::ui::RichTextLabel* label = nullptr;
  engine::MeshRenderer* renderer = nullptr;
  engine::SkinnedMeshRenderer* mesh = nullptr;
  Load("looks", [&](engine::Scene& s) {
    engine::Node& canvas = s.CreateRoot("canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    engine::Node& panel = canvas.CreateChild("panel");
    rect = &panel.AddComponent<engine::ui::RectTransform>();
    label = &panel.AddComponent<engine::ui::RichTextLabel>();
    engine::Node& crack = s.CreateRoot("crack");
    renderer = &crack.AddComponent<engine::MeshRenderer>();
    renderer->SetMaterial(engine::Material("reveal"));
    engine::Node& water = s.CreateRoot("water");
    mesh = &water.AddComponent<engine::SkinnedMeshRenderer>();
    // The blend shape carries one delta for the single vertex; as the first shape added it has
    // index 0, the one tweened below.
    auto shape = std::make_shared<engine::Mesh>();
    shape->SetVertices({{0, 0, 0}});
    shape->AddBlendShape("fill", {{0, 1, 0}});
    mesh->SetMesh(shape);
  });
  engine::TweenAnchoredPosition(*rect, {0, -300}, 0.5f);
  engine::TweenAlpha(*label, 0.0f, 0.5f);
  // Set before the tween is made, so that it starts from 0.55 and crosses zero on its way to
  // -0.55.
  renderer->material().SetFloat("_WipeReveal", 0.55f);
  engine::TweenMaterialFloat(*renderer, "_WipeReveal", -0.55f, 0.5f);
  engine::TweenBlendShapeWeight(*mesh, 0, 50.0f, 0.5f);
  Frames(31);
  EXPECT_NEAR(rect->anchoredPosition().y, -300.0f, 1e-3f);
  EXPECT_FLOAT_EQ(label->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(renderer->material().GetFloat("_WipeReveal"), -0.55f);
  EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(0), 50.0f);
  engine::TweenBlendShapeWeight(*mesh, 0, 0.0f, 0.5f);
  engine::Destroy(&mesh->node());
  Frames(40);  // the tween died with its mesh: nothing writes into it
  EXPECT_FALSE(engine::Tweens::IsTweening(mesh));
}
