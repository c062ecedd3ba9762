/*
 * Runs the object pools inside an engine scene, with a small token component as the pooled type.
 * LoadPools builds one pool with a single stock, one with three stocks, and a component that
 * fetches a token when it starts. The pools are reached through their static Instance(), so a
 * scene has to be loaded first, and their stocks fill only when a frame runs. Tokens count their
 * resets and carry a level, which lets the tests tell a real return from an ignored one and see
 * which stock a token belongs to.
 */
#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "game/core/SingletonOperators.h"
#include "game/core/Singletons.h"
#include "game/pools/MultiStockPool.h"
#include "game/pools/SingleStockPool.h"
#include "tests/support/GameFixture.h"

namespace {

// A pooled type that counts its resets.
class Token : public engine::Component {
 public:
  int level = 1;
  int resets = 0;
  engine::Ref<engine::Node> poolParent;
  // Runs once when the pool is filled and once per accepted return, so a token fetched and
  // returned once has two resets.
  void DisableFromPool(engine::Node& holder) {
    node().SetActive(false);
    poolParent = &holder;
    node().SetParent(&holder, false);
    node().SetLocalPosition({0, 0, 0});
    // This wipes the value that StockIndexOf reads, so a pool has to choose the stock before it
    // resets the object.
    level = 1;
    ++resets;
  }
};

engine::Template TokenTemplate(int level = 1) {
  return [level](engine::Node& parent) -> engine::Node& {
    engine::Node& n = parent.CreateChild("token");
    n.AddComponent<Token>().level = level;
    return n;
  };
}

class TokenPool : public SingleStockPool<Token, VornUtils::PersistantSingletonOperator<TokenPool>> {};

class LevelPool : public MultiStockPool<LevelPool, Token, Main::Scripts::Utilities::Singletons::PersistenceSingleton<LevelPool>> {
 public:
  // Levels start at 1 and stocks at 0: level 3 belongs to stocks()[2].
  int StockIndexOf(Token& t) const { return t.level - 1; }
  Token* FetchFromPool(int _mergeIndex) { return FetchFromStock(_mergeIndex); }
};

// Fetches on its first frame, like the components that build from the pools at start.
class EarlyFetcher : public engine::Component {
 public:
  Token* got = nullptr;
  void OnStart() override { got = TokenPool::Instance()->FetchFromPool(); }
};

}  // namespace

class PoolTest : public GameTest {
 protected:
  void LoadPools(int count) {
    Load("pools", [count](engine::Scene& s) {
      // Created before the pools, so creation order alone would not give it a token. It is also
      // root 0 of the scene, which a later test uses as a parent.
      s.CreateRoot("fetcher").AddComponent<EarlyFetcher>();
      engine::Node& root = s.CreateRoot("pools");
      auto& single = root.AddComponent<TokenPool>();
      single.poolCount = count;
      single.poolHolder = &root.CreateChild("holder");
      single.poolerTemplate = TokenTemplate();
      engine::Node& multiRoot = s.CreateRoot("levels");
      auto& multi = multiRoot.AddComponent<LevelPool>();
      for (int level = 1; level <= 3; ++level) {
        // The three lists run in parallel: index level - 1 holds the count, holder and template of
        // that level.
        multi.poolCounts.push_back(1);
        multi.poolHolders.emplace_back(&multiRoot.CreateChild("stock" + std::to_string(level)));
        multi.poolerTemplates.push_back(TokenTemplate(level));
      }
    });
  }
};

TEST_F(PoolTest, FillsOnItsFirstFrameBeforeEarlyFetchersAndHandsOutInArrivalOrder) {
  LoadPools(3);
  EXPECT_EQ(TokenPool::Instance()->FetchFromPool(), nullptr) << "not filled before its first frame";
  Frames(1);
  auto* fetcher = engine::SceneManager::FindObjectOfType<EarlyFetcher>();
  ASSERT_NE(fetcher->got, nullptr) << "pools fill before other first-frame steps";
  EXPECT_FALSE(fetcher->got->node().activeSelf()) << "a fetched object is still inactive";
  // Three were filled and the fetcher took one, so these two empty the stock.
  Token* second = TokenPool::Instance()->FetchFromPool();
  Token* third = TokenPool::Instance()->FetchFromPool();
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(TokenPool::Instance()->FetchFromPool(), nullptr) << "the pool never makes objects on demand";
  // Returned in the reverse of their fetch order; a last-in-first-out stock would give back second
  // before third below.
  TokenPool::Instance()->AddToPool(third);
  TokenPool::Instance()->AddToPool(second);
  TokenPool::Instance()->AddToPool(second);
  EXPECT_EQ(TokenPool::Instance()->stock().size(), 2u) << "a repeated return is ignored";
  EXPECT_EQ(second->resets, 2) << "and does not reset the object again";
  EXPECT_EQ(TokenPool::Instance()->FetchFromPool(), third);
  EXPECT_EQ(TokenPool::Instance()->FetchFromPool(), second);
}

TEST_F(PoolTest, AnObjectReturnsToTheStockOfItsLevelAndUnknownStocksWarn) {
  LoadPools(0);
  Frames(1);
  LevelPool& pool = *LevelPool::Instance();
  Token* three = pool.FetchFromPool(2);
  ASSERT_NE(three, nullptr);
  three->level = 3;  // as its spawn sets it
  pool.AddToPool(three);
  EXPECT_EQ(three->level, 1) << "reset by its return";
  EXPECT_EQ(pool.stocks()[2].size(), 1u);
  EXPECT_EQ(pool.FetchFromPool(2), three);
  const auto warnings = engine().log().Lines().size();
  EXPECT_EQ(pool.FetchFromPool(7), nullptr);
  EXPECT_EQ(pool.FetchFromPool(-1), nullptr);
  EXPECT_EQ(engine().log().Lines().size(), warnings + 2);
}

TEST_F(PoolTest, PoolsSurviveASceneReloadAndTheReloadedCopiesDoNotFillAgain) {
  LoadPools(2);
  Frames(1);
  TokenPool* pool = TokenPool::Instance();
  // Two were filled and the fetcher took one, so this is 1, and 0 is expected after the reload; a
  // second fill would leave more.
  const std::size_t idle = pool->stock().size();
  engine().LoadSceneNow("pools");
  Frames(1);
  EXPECT_EQ(TokenPool::Instance(), pool);
  EXPECT_EQ(TokenPool::Instance()->stock().size(), idle - 1) << "only the new scene's fetcher took one";
  EXPECT_EQ(engine().scenes().persistentScene().rootCount(), 2u);
}

TEST_F(PoolTest, ObjectsInUseInTheUnloadingSceneComeBackToTheirStocksAndOthersStayOut) {
  LoadPools(3);
  Frames(1);
  TokenPool& single = *TokenPool::Instance();
  LevelPool& multi = *LevelPool::Instance();
  engine::Node& user = engine().scenes().activeScene()->root(0);
  // Returns a Ref rather than a pointer so that the test can still ask, after the load, whether
  // the object lives.
  auto place = [&](Token* token, engine::Node& parent) {
    token->node().SetParent(&parent, false);
    token->node().SetActive(true);
    return engine::Ref<Token>(token);
  };
  const engine::Ref<Token> inScene = place(single.FetchFromPool(), user);
  Token* levelThree = multi.FetchFromPool(2);
  // The reset at fill left level 1, which would send the token to stock 0.
  levelThree->level = 3;
  const engine::Ref<Token> levelInScene = place(levelThree, user);
  // In use, but under a node that the load keeps: the load leaves it to its user.
  const engine::Ref<Token> kept = place(single.FetchFromPool(), engine().scenes().persistentScene().root(0));
  const int keptResets = kept->resets;

  // No frame follows, so the returns have to happen within the load itself.
  engine().LoadSceneNow("pools");
  ASSERT_TRUE(inScene) << "came back instead of dying with the scene";
  ASSERT_TRUE(levelInScene);
  EXPECT_FALSE(inScene->node().activeSelf());
  EXPECT_EQ(inScene->node().parent(), single.poolHolder.get());
  EXPECT_TRUE(single.stock().Contains(*inScene));
  EXPECT_TRUE(multi.stocks()[2].Contains(*levelInScene)) << "the stock of the level it had";
  EXPECT_EQ(levelInScene->level, 1);
  EXPECT_TRUE(kept->node().activeSelf());
  EXPECT_EQ(kept->resets, keptResets);
  EXPECT_FALSE(single.stock().Contains(*kept));
}
