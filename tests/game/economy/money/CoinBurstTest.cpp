/*
 * Runs a CoinBurst of ten coins frame by frame and checks how coins leave, land and go back to
 * rest, then checks the table that turns a gain into a number of coins. The fixture hangs the
 * burst and its target on one canvas, and each landing reaches the tests through a callback that
 * raises a shared counter. The tests compare that counter with the active and flying counts after
 * a known number of frames, at 60 frames to the second.
 */
#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "game/economy/CoinBurst.h"
#include "game/economy/MoneyManager.h"
#include "tests/support/GameFixture.h"
#include "tests/support/UiFixture.h"

using engine::Vector2;

class CoinBurstTest : public UiTest {
 protected:
  // The hearer check comes after the base teardown, so that whatever the teardown destroys has had
  // its chance to unsubscribe.
  void TearDown() override {
    UiTest::TearDown();
    ExpectNoHearersLeft();
  }
  void SetUp() override {
    UiTest::SetUp();
    target = &AddRect(*canvasNode, "Counter", {.anchoredPosition = {300, 800}, .sizeDelta = {80, 80}});
    // The burst gets its count, target, callback and template inside the builder; the first test
    // finds ten coins made before it runs a frame.
    engine::Instantiate(
        [this](engine::Node& parent) -> engine::Node& {
          engine::ui::RectTransform& layer =
              AddRect(parent, "CoinBurst", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
          burst = &layer.node().AddComponent<CoinBurst>();
          burst->coinCount = 10;
          burst->target = target;
          burst->onCoinArrived = [this] { ++arrived; };
          burst->coinTemplate = [](engine::Node& under) -> engine::Node& {
            engine::ui::RectTransform& coin = AddRect(under, "Coin", {.sizeDelta = {96, 96}});
            coin.node().AddComponent<engine::ui::Image>().SetRaycastTarget(false);
            return coin.node();
          };
          return layer.node();
        },
        *canvasNode);
  }
  int Active() const {
    int n = 0;
    for (const auto& coin : burst->coins()) n += coin->node().activeSelf() ? 1 : 0;
    return n;
  }

  engine::ui::RectTransform* target = nullptr;
  CoinBurst* burst = nullptr;
  int arrived = 0;
};

TEST_F(CoinBurstTest, CoinsFanOutOnArcsAndEachLandsOnTheTargetOnce) {
  ASSERT_EQ(burst->coins().size(), 10u);
  EXPECT_EQ(Active(), 0) << "made resting";
  burst->Play({-100, -400}, 6);
  EXPECT_EQ(Active(), 6);
  EXPECT_EQ(burst->flyingCount(), 6);
  Frames(12);  // 0.2 s: every coin has left, the first ones fanned out
  // The line to the target is (400, 1200), about 1265 long. The cross product of a coin's offset
  // with it, divided by that length, is the coin's distance from the line.
  const Vector2 straight = Vector2(300, 800) - Vector2(-100, -400);
  float widest = 0.0f;
  for (int i = 0; i < 6; ++i) {
    const Vector2 at = burst->coins()[static_cast<std::size_t>(i)]->anchoredPosition() - Vector2(-100, -400);
    // Off the straight line to the target: an arc, not a slide.
    widest = std::max(widest, std::fabs(at.x * straight.y - at.y * straight.x) / glm::length(straight));
  }
  EXPECT_GT(widest, 50.0f);
  EXPECT_GT(burst->coins()[0]->node().localScale().x, 1.0f) << "big as it lifts off";
  Frames(30);
  EXPECT_LT(arrived, 6) << "still on their way after 0.7 s";
  Frames(60);
  EXPECT_EQ(arrived, 6);
  EXPECT_EQ(Active(), 0) << "landed coins rest again";
  EXPECT_EQ(burst->flyingCount(), 0);
}

TEST_F(CoinBurstTest, ABurstWhileEveryCoinFliesTakesTheOnesThatLeftFirst) {
  burst->Play({0, 0}, 8);
  Frames(3);
  // Eight of ten coins are flying, so this burst gets the two at rest and takes six back from the
  // first. Two landings are left to the first burst and eight to the second, which makes the ten
  // below.
  burst->Play({0, 0}, 8);
  EXPECT_EQ(Active(), 10);
  EXPECT_EQ(burst->flyingCount(), 10);
  Frames(120);
  EXPECT_EQ(arrived, 10) << "the six taken again never land for the first burst";
  burst->Play({0, 0}, 100);
  EXPECT_EQ(burst->flyingCount(), 10) << "at most the coins there are";
}

TEST(CoinsForTest, MoreCoinsForBiggerGainsUpToTheMost) {
  // 0 and 0.5 share the floor of 6 coins, 1e4 and 1e12 the ceiling of 14.
  const struct {
    float amount;
    int coins;
  } cases[] = {{0.0f, 6}, {0.5f, 6}, {9.0f, 7}, {14.0f, 8}, {100.0f, 10}, {1e4f, 14}, {1e12f, 14}};
  for (const auto& c : cases) EXPECT_EQ(MoneyManager::CoinsFor(c.amount), c.coins) << c.amount;
}
