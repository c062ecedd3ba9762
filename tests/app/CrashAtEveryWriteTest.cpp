// A crash at any write keeps a whole game: the boiler scene plays a scripted game in-process
// on a store that keeps the disk as it stands after every write reaching it (one per set
// outside a batch, one per batch), and each of those states, the one a crash right after
// that write would leave, must be a game whose parts agree: the layout with the levels
// bought, the money with the purchases and sales.
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/EngineOptions.h"
#include "engine/store/MemoryStore.h"
#include "game/data/UpgradeTypes.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/Upgrade.h"
#include "game/economy/UpgradeManager.h"
#include "tests/support/InProcessScene.h"
#include "tests/support/JournalStore.h"

namespace {

using State = JournalStore::State;

int IntAt(const State& e, const char* key) {
  const auto found = e.find(key);
  return found != e.end() && std::holds_alternative<std::int32_t>(found->second) ? std::get<std::int32_t>(found->second)
                                                                                : 0;
}

double FloatAt(const State& e, const char* key) {
  const auto found = e.find(key);
  return found != e.end() && std::holds_alternative<float>(found->second) ? std::get<float>(found->second) : 0.0;
}

double MoneyAt(const State& e) { return FloatAt(e, "MONEY"); }

constexpr UpgradeTypes kTypes[] = {UpgradeTypes::AddWelder, UpgradeTypes::Merge, UpgradeTypes::AddRoute,
                                   UpgradeTypes::Sell, UpgradeTypes::Income};

class CrashAtEveryWriteTest : public ::testing::Test {
 protected:
  void StartSession() {
    engine::EngineOptions options;
    options.store = store_;
    game_.Start(std::move(options));
  }
  void Frames(int n) { game_.Frames(n); }
  // Presses the button as a finger does, then waits out its lock.
  void Press(UpgradeTypes type) {
    UpgradeManager::Instance()->GetUpgrade(type)->OnClickUpgrade();
    Frames(13);
  }
  bool SellAvailable() { return UpgradeManager::Instance()->GetUpgrade(UpgradeTypes::Sell)->available(); }

  // What every state on the disk must hold.
  void CheckState(const State& state) {
    const nlohmann::json layout = state.count("WeldSystemSaveData")
                                      ? nlohmann::json::parse(std::get<std::string>(state.at("WeldSystemSaveData")))
                                      : nlohmann::json::parse(R"({"routeCount":0,"welderCounts":[]})");
    const int routes = layout["routeCount"];
    long long weight = 0, welders = 0, per = 1;
    for (const auto& count : layout["welderCounts"]) {
      weight += count.get<long long>() * per;
      welders += count.get<long long>();
      per *= 3;
    }
    const int bought = IntAt(state, "AddWelder"), merged = IntAt(state, "Merge");
    if (routes == 0) {
      EXPECT_EQ(welders, 0) << "a first layout saved in half";
      EXPECT_EQ(bought + merged + IntAt(state, "AddRoute"), 0);
      return;
    }
    EXPECT_EQ(routes, 1 + IntAt(state, "AddRoute")) << "a route bought and not built, or built and not paid";
    EXPECT_EQ(weight, 1 + bought) << "welders lost or made for nothing";
    EXPECT_EQ(welders, 1 + bought - 2 * merged) << "a merge saved in half";
  }

  // What one write may change: a purchase its level by one and the balance by exactly its
  // cost, a sale its level, the balance by its price and the tank to empty (the water sold
  // must not come back), anything else the balance upwards.
  void CheckStep(const State& before, const State& after) {
    double costs = 0.0;
    bool purchase = false, sale = false;
    for (UpgradeTypes type : kTypes) {
      const int from = IntAt(before, UpgradeTypesName(type)), to = IntAt(after, UpgradeTypesName(type));
      if (to == from) continue;
      ASSERT_EQ(to, from + 1) << UpgradeTypesName(type);
      costs += Upgrade::CostAtLevel(game_.tuning()->Upgrade(type), from);
      (type == UpgradeTypes::Sell ? sale : purchase) = true;
    }
    const double credit = MoneyAt(after) - MoneyAt(before) + costs;
    const double slack = 1e-3 * std::max(1.0, MoneyAt(after));
    if (sale) {
      EXPECT_GT(credit, slack) << "a sale saved without its money";
      EXPECT_EQ(FloatAt(after, "WATER"), 0.0) << "a sale saved with its water still in the tank";
    } else if (purchase) {
      EXPECT_NEAR(credit, 0.0, slack) << "a purchase saved without its cost, or its cost without it";
    } else {
      EXPECT_GE(credit, -slack) << "money left the balance with nothing bought";
    }
  }

  std::shared_ptr<JournalStore> store_ = std::make_shared<JournalStore>();
  InProcessScene game_;
};

TEST_F(CrashAtEveryWriteTest, EveryStateACrashCanLeaveIsAWholeGame) {
  StartSession();
  Frames(2);
  MoneyManager::Instance()->AddMoney();
  MoneyManager::Instance()->AddMoney();
  Frames(2);
  Press(UpgradeTypes::AddWelder);
  Press(UpgradeTypes::AddWelder);
  Press(UpgradeTypes::Merge);
  Press(UpgradeTypes::AddRoute);
  Press(UpgradeTypes::Income);
  // A mid-game restart, then the tank fills, sells and cracks pay.
  StartSession();
  Press(UpgradeTypes::AddWelder);
  for (int sales = 0, frame = 0; sales < 3 && frame < 60 * 120; ++frame) {
    Frames(1);
    if (SellAvailable() && (frame % 60) == 0) {
      Press(UpgradeTypes::Sell);
      ++sales;
    }
  }
  Frames(60 * 30);
  game_.Stop();

  const auto& disk = store_->disk;
  ASSERT_GT(disk.size(), 30u);
  int sales = 0, rewards = 0, water = 0;
  for (std::size_t n = 0; n < disk.size(); ++n) {
    SCOPED_TRACE("a crash right after write " + std::to_string(n + 1) + " of " + std::to_string(disk.size()));
    CheckState(disk[n]);
    if (n > 0) CheckStep(disk[n - 1], disk[n]);
    if (n > 0 && IntAt(disk[n], "Sell") > IntAt(disk[n - 1], "Sell")) ++sales;
    if (n > 0 && MoneyAt(disk[n]) > MoneyAt(disk[n - 1]) && IntAt(disk[n], "Sell") == IntAt(disk[n - 1], "Sell")) {
      ++rewards;
    }
    if (n > 0 && FloatAt(disk[n], "WATER") > FloatAt(disk[n - 1], "WATER")) ++water;
    if (HasFatalFailure()) return;
  }
  EXPECT_GE(sales, 3) << "the script sells";
  EXPECT_GE(water, 10) << "the water is kept as the tank fills";
  EXPECT_GE(rewards, 3) << "cracks pay during the script";
}

}  // namespace
