/*
 * Checks when a pooled particle effect goes back to its stock: after it ends by itself, and after
 * the pool takes it back early. SetUp loads a scene with one stock of two effects and runs a frame
 * to fill it, so a test can fetch and spawn at once. The stock size after 60 frames shows whether
 * the effect is back and counted once.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleEffect.h"
#include "engine/core/Template.h"
#include "game/pools/ParticlePoolManager.h"
#include "tests/support/GameFixture.h"

namespace {

engine::Template MoneyBurst() {
  return [](engine::Node& parent) -> engine::Node& {
    engine::Node& n = parent.CreateChild("burst");
    auto& effect = n.AddComponent<engine::ParticleEffect>();
    effect.SetLooping(false);
    // With no looping, emission for 0.5 s and a particle life of 0.25 s let the effect end by
    // about 0.75 s, which the 60 frames of the tests have to cover.
    effect.SetDuration(0.5f);
    effect.SetStartLifetime(0.25f);
    auto& particle = n.AddComponent<PoolableParticle>();
    particle.mainParticle = &effect;
    return n;
  };
}

}  // namespace

class PoolableParticleTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Load("fx", [this](engine::Scene& s) {
      engine::Node& root = s.CreateRoot("particles");
      auto& pool = root.AddComponent<ParticlePoolManager>();
      holder = &root.CreateChild("money holder");
      pool.poolCounts = {2};
      pool.poolHolders = {holder};
      pool.poolerTemplates = {MoneyBurst()};
      spawnAt = &s.CreateRoot("spawn point");
      spawnAt->SetLocalPosition({3, 4, 5});
    });
    Frames(1);
  }
  ParticlePoolManager& pool() { return *ParticlePoolManager::Instance(); }
  engine::Node* holder = nullptr;
  engine::Node* spawnAt = nullptr;
};

TEST_F(PoolableParticleTest, AnEffectThatEndsByItselfReturnsToItsStockOnce) {
  PoolableParticle* p = pool().FetchFromPool(PoolableParticleTypes::Money);
  ASSERT_NE(p, nullptr);
  // The offset is taken from the spawn parent: 3 + 1 gives the x of 4 checked below.
  p->SpawnParticle(*spawnAt, {1, 0, 0}, {0, 90, 0}, {2, 2, 2}, nullptr);
  EXPECT_EQ(p->activationState, ActivationStates::Active);
  EXPECT_TRUE(p->mainParticle->isPlaying());
  EXPECT_EQ(p->node().parent(), holder) << "without a holder parent it stays under its pool holder";
  EXPECT_NEAR(p->node().position().x, 4.0f, 1e-5f) << "at the place it got under the spawn parent";
  spawnAt->SetLocalPosition({0, 0, 0});
  EXPECT_NEAR(p->node().position().x, 4.0f, 1e-5f) << "and it does not follow the spawn parent";
  EXPECT_EQ(pool().stocks()[0].size(), 1u);
  Frames(60);
  EXPECT_EQ(p->activationState, ActivationStates::Passive);
  EXPECT_FALSE(p->node().activeSelf());
  EXPECT_EQ(pool().stocks()[0].size(), 2u);
  EXPECT_EQ(p->mainParticle->stopCount(), 1);
}

TEST_F(PoolableParticleTest, AnEffectStoppedByItsPoolDoesNotReturnAgain) {
  PoolableParticle* p = pool().FetchFromPool(PoolableParticleTypes::Money);
  p->SpawnParticle(*spawnAt, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, spawnAt);
  EXPECT_EQ(p->node().parent(), spawnAt);
  // Returned before it has ended; the frames below run past its natural end, where a second return
  // could happen.
  pool().AddToPool(p);
  EXPECT_EQ(pool().stocks()[0].size(), 2u);
  Frames(60);
  EXPECT_EQ(pool().stocks()[0].size(), 2u);
  EXPECT_EQ(pool().FetchFromPool(PoolableParticleTypes::Money)->activationState, ActivationStates::Passive);
}
