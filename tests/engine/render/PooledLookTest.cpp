#include <cstddef>
#include <memory>

#include <gtest/gtest.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Node.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

using engine::Material;
using engine::MeshRenderer;
using engine::Vector4;

class PooledLookTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Load("s", [&](engine::Scene& s) { root = &s.CreateRoot("root"); });
  }
  // Parks a renderer as a pool parks its object: back on the shared look, its instance
  // prepared.
  static void Park(MeshRenderer& renderer, const std::shared_ptr<Material>& look) {
    renderer.SetSharedMaterial(look);
    renderer.PrepareInstance();
  }
  engine::Node* root = nullptr;
};

// A pooled mark blends its own instance from the hot look to the cool one on every use. With
// its instance prepared while it is parked, no use allocates, the first one included, and
// its look is the one a renderer without a prepared instance gets.
TEST_F(PooledLookTest, APreparedInstanceLetsEveryUseGiveTheOwnLookWithoutAllocating) {
  // A name too long for the string's own buffer, and a float, so that storage shows.
  auto hot = std::make_shared<Material>("Weld Hot, glowing orange", Vector4(1.0f, 0.5f, 0.1f, 1.0f));
  hot->SetEmission(Vector4(1.0f, 0.4f, 0.0f, 1.0f));
  hot->SetFloat("_Glow", 1.0f);
  auto cool = std::make_shared<Material>("Weld Cool", Vector4(0.4f, 0.4f, 0.5f, 1.0f));
  cool->SetFloat("_Glow", 0.0f);
  MeshRenderer& pooled = root->AddComponent<MeshRenderer>();
  MeshRenderer& plain = root->CreateChild("plain").AddComponent<MeshRenderer>();
  plain.SetSharedMaterial(hot);
  Park(pooled, hot);
  EXPECT_FALSE(pooled.hasMaterialInstance());
  EXPECT_EQ(pooled.sharedMaterial(), hot);

  const std::size_t before = bench::Allocations();
  for (int use = 0; use < 3; ++use) {
    pooled.material().Lerp(*hot, *cool, 0.25f);
    Park(pooled, hot);
  }
  pooled.material().Lerp(*hot, *cool, 0.25f);
  const std::size_t allocations = bench::Allocations() - before;
  EXPECT_EQ(allocations, 0u);

  plain.material().Lerp(*hot, *cool, 0.25f);
  const Material& mine = *pooled.sharedMaterial();
  const Material& theirs = *plain.sharedMaterial();
  EXPECT_EQ(mine.name(), "Weld Hot, glowing orange (Instance)");
  EXPECT_EQ(mine.name(), theirs.name());
  EXPECT_EQ(mine.color(), theirs.color());
  EXPECT_EQ(mine.emission(), theirs.emission());
  EXPECT_EQ(mine.floats(), theirs.floats());
  EXPECT_FLOAT_EQ(mine.GetFloat("_Glow"), 0.75f);
  EXPECT_EQ(hot->name(), "Weld Hot, glowing orange");
  EXPECT_FLOAT_EQ(hot->GetFloat("_Glow"), 1.0f);
}
