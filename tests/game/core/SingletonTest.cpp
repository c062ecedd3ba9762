/*
 * Loads a scene that holds every service twice and checks which copy stays, what happens to the
 * other one, and what a second load of the same scene replaces or keeps. The kinds differ in two
 * ways: whether a duplicate takes its whole node with it or only its component, and whether the
 * instance dies with its scene or moves to the persistent scene. The last test covers a third
 * kind, which registers nothing and is looked up when asked for.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "game/core/LazySingleton.h"
#include "game/core/SingletonOperators.h"
#include "game/data/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/StateManager.h"
#include "tests/support/GameFixture.h"

namespace {

class Pool : public VornUtils::PersistantSingletonOperator<Pool> {};
class Plain : public VornUtils::SingletonOperator<Plain> {};
// Money and Upgrades derive from two separate templates that share the name Singleton in different
// namespaces, so both are tried.
class Money : public MoneySystem::Scripts::Utilities::Singleton<Money> {};
class Upgrades : public UpgradeSystem::Scripts::Utilities::Singleton<Upgrades> {};
// Sits beside a singleton on the same node. If it is still there when the singleton is gone, only
// the component was removed.
class Marker : public engine::Component {};

}  // namespace

class SingletonTest : public GameTest {
 protected:
  // A scene with two copies of each kind of service, on their own nodes.
  void LoadServices() {
    engine().scenes().Register("services", [](engine::Scene& s) {
      // Copy 0 is created first and therefore becomes the instance; copy 1 is the duplicate in
      // each pair.
      for (int copy = 0; copy < 2; ++copy) {
        const std::string tag = std::to_string(copy);
        engine::Node& game = s.CreateRoot("game" + tag);
        game.AddComponent<GameManager>();
        game.AddComponent<Marker>();
        s.CreateRoot("state" + tag).AddComponent<StateManager>();
        s.CreateRoot("levels" + tag).AddComponent<LevelManager>();
        s.CreateRoot("data" + tag).AddComponent<DataManager>();
        engine::Node& pool = s.CreateRoot("pool" + tag);
        pool.AddComponent<Pool>();
        pool.AddComponent<Marker>();
        engine::Node& plain = s.CreateRoot("plain" + tag);
        plain.AddComponent<Plain>();
        plain.AddComponent<Marker>();
      }
    });
    engine().LoadSceneNow("services");
  }
  engine::Scene& active() { return *engine().scenes().activeScene(); }
};

TEST_F(SingletonTest, SecondCopyLosesItsWholeNodeOrOnlyTheComponent) {
  LoadServices();
  // The instance is matched by node, so this also shows that the first copy won and not merely
  // that one is left.
  EXPECT_EQ(&GameManager::Instance()->node(), active().hiddenRoot().Find("game0"));
  EXPECT_FALSE(active().hiddenRoot().Find("game1")) << "the duplicate game manager's node is destroyed";
  // Only the duplicate is looked up in the active scene: the pool that won has its node in the
  // persistent scene.
  engine::Node* pool1 = active().hiddenRoot().Find("pool1");
  ASSERT_NE(pool1, nullptr) << "a duplicate operator singleton leaves its node";
  EXPECT_EQ(pool1->GetComponent<Pool>(), nullptr);
  EXPECT_NE(pool1->GetComponent<Marker>(), nullptr);
  engine::Node* plain1 = active().hiddenRoot().Find("plain1");
  ASSERT_NE(plain1, nullptr);
  EXPECT_EQ(plain1->GetComponent<Plain>(), nullptr);
  EXPECT_EQ(&Plain::Instance()->node(), active().hiddenRoot().Find("plain0"));
}

TEST_F(SingletonTest, SceneReloadReplacesSceneServicesAndKeepsPersistentOnes) {
  LoadServices();
  // These references turn false when their object is destroyed, so they can be tested after the
  // reload. The data manager and the pool are expected to survive, and plain pointers are enough
  // to compare them.
  engine::Ref<GameManager> firstGame(GameManager::Instance());
  engine::Ref<StateManager> firstState(StateManager::Instance());
  DataManager* firstData = DataManager::Instance();
  Pool* firstPool = Pool::Instance();
  ASSERT_TRUE(firstGame && firstData && firstPool);
  // The same scene again: two new copies of each service are made. For the data manager and the
  // pool both are duplicates now, because the instance from the first load is still alive.
  engine().LoadSceneNow("services");
  EXPECT_FALSE(firstGame) << "the old scene's game manager died with its scene";
  EXPECT_FALSE(firstState);
  ASSERT_NE(GameManager::Instance(), nullptr);
  // A non-null instance alone could be a leftover; its scene shows that it belongs to the new
  // load.
  EXPECT_EQ(GameManager::Instance()->node().scene(), &active());
  EXPECT_NE(StateManager::Instance(), nullptr);
  EXPECT_NE(LevelManager::Instance(), nullptr);
  EXPECT_EQ(DataManager::Instance(), firstData);
  EXPECT_EQ(Pool::Instance(), firstPool);
  EXPECT_EQ(firstPool->node().scene(), &engine().scenes().persistentScene());
  EXPECT_EQ(Plain::Instance()->node().scene(), &active()) << "a plain operator singleton is the new scene's";
  // The new copies of persistent services were removed: one node of each is kept.
  EXPECT_EQ(engine().scenes().persistentScene().rootCount(), 2u);
}

TEST_F(SingletonTest, InstanceIsAbsentBeforeCreationAndAfterTeardown) {
  EXPECT_EQ(GameManager::Instance(), nullptr);
  LoadServices();
  EXPECT_NE(GameManager::Instance(), nullptr);
  // Teardown must clear the instance pointers of persistent services as well, or the next test's
  // engine would start with dangling ones.
  engine_.reset();
  EXPECT_EQ(GameManager::Instance(), nullptr);
  EXPECT_EQ(DataManager::Instance(), nullptr);
  EXPECT_EQ(Pool::Instance(), nullptr);
}

TEST_F(SingletonTest, LazyVariantSearchesOnFirstUseKeepsWhatItFoundAndSearchesAgainAfterDestruction) {
  Load("lazy", [](engine::Scene&) {});
  // A search that finds nothing must not be remembered, or the component added below would stay
  // unseen.
  EXPECT_EQ(Money::Instance(), nullptr) << "nothing to find yet";
  engine::Node& root = engine().scenes().activeScene()->CreateRoot("money");
  Money& first = root.AddComponent<Money>();
  Money& second = engine().scenes().activeScene()->CreateRoot("money2").AddComponent<Money>();
  EXPECT_EQ(Money::Instance(), &first);
  // Deactivating does not count as going away: the second component is active, yet the first is
  // still returned.
  first.node().SetActive(false);
  EXPECT_EQ(Money::Instance(), &first) << "the stored instance is kept while it lives";
  // Destroys the component and not its node. The stored instance is then gone, so the next call
  // searches again and finds the second.
  engine::Destroy(&first);
  EXPECT_EQ(Money::Instance(), &second);
  EXPECT_EQ(Upgrades::Instance(), nullptr) << "each variant has its own instance";
}
