/*
 * Runs the two sample players on top of the upgrade fixture: one moves money at random intervals,
 * the other opens the upgrade panel and logs the upgrades handed to it. Each sample is added to
 * the scene after Build, so it needs a frame before its own behaviour can be observed.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/economy/samples/money/PlayerSample.h"
#include "game/economy/samples/upgrades/PlayerSample.h"
#include "tests/support/UpgradeFixture.h"

namespace {

class PlayerSampleTest : public UpgradeTest {
 protected:
  template <class Sample>
  Sample& AddSample() {
    return engine().scenes().activeScene()->CreateRoot("Sample").AddComponent<Sample>();
  }
  // Matches the level and the whole text, so a number printed with extra digits, such as 2.500000,
  // would fail.
  bool Logged(engine::LogLevel level, const std::string& text) {
    for (const auto& line : engine().log().Lines()) {
      if (line.level == level && line.text == text) return true;
    }
    return false;
  }
};

// Every 0.5 to 2 seconds a gain or a spend of up to 250 lands on the balance, which a
// refused overdraw keeps at 0 or above.
TEST_F(PlayerSampleTest, MoneySampleGainsAndSpendsAtItsOwnPace) {
  Build(AllFive(), 1000.0f);
  auto& sample = AddSample<MoneySystem::PlayerSample>();
  Frames(1);
  EXPECT_EQ(sample.actions(), 0);
  // Twenty seconds at 60 frames each. Waits of 0.5 to 2 seconds allow at most 20 / 0.5 = 40
  // actions and at least 20 / 2 = 10, which are the bounds below.
  Frames(60 * 20);
  EXPECT_GE(sample.actions(), 10);
  EXPECT_LE(sample.actions(), 40);
  EXPECT_NE(balance(), 1000.0f);
  EXPECT_GE(balance(), 0.0f);
  // The ceiling assumes that each action was a gain of the full 250.
  EXPECT_LE(balance(), 1000.0f + 250.0f * static_cast<float>(sample.actions()));
}

TEST_F(PlayerSampleTest, UpgradeSampleShowsThePanelAndLogsWhatItReceives) {
  Build(AllFive());
  auto& sample = AddSample<UpgradeSystem::PlayerSample>();
  Frames(60);  // its first frame and the 0.75 s slide
  EXPECT_TRUE(manager->IsVisible());

  IUpgradeable& upgradeable = sample;
  upgradeable.OnReceiveUpgrade("POWER", {"Power", 2.5f, 100});
  upgradeable.OnReceiveUpgrade("SPEED", {"Speed", 1.25f, 50});
  upgradeable.OnReceiveUpgrade("INCOME", {"Income", 3.0f, 10});
  // An unknown key draws a warning and must leave the three known values as they were set above.
  upgradeable.OnReceiveUpgrade("LUCK", {"Luck", 9.0f, 1});
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "POWER : 2.5"));
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "SPEED : 1.25"));
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "INCOME : 3"));
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "PlayerSample: no upgrade is taken under 'LUCK'"));
  EXPECT_EQ(sample.power(), 2.5f);
  EXPECT_EQ(sample.speed(), 1.25f);
  EXPECT_EQ(sample.income(), 3.0f);
}

}  // namespace
