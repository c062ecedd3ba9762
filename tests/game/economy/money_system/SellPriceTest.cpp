/*
 * Checks the price the controller announces when the tank's fill level is sent: a base of 50 plus
 * the welders' shares, multiplied by the fill. Welder layouts come from a stored layout or from
 * debug creation events, and the resulting prices are read from the journal that Prices() returns.
 */
#include <string>
#include <vector>

#include "tests/support/MoneySystemFixture.h"

TEST_F(MoneySystemTest, TheSellPriceIsTheTankPlusTheWeldersTimesTheFill) {
  struct Case {
    const char* layout;  // none: a fresh game, one route with one level-1 welder
    float fill;
    float price;
  };
  // A single level-1 welder adds nothing even beside others: [1,1] is 50 + 30 = 80 and [1,0,0,0,1]
  // is 50 + 150 = 200. Two or more of them count in full, so [3] at half fill is (50 + 30) x 0.5 =
  // 40.
  const Case cases[] = {
      {nullptr, 1.0f, 50.0f},                                           // a lone level-1 welder adds nothing
      {R"({"routeCount":1,"welderCounts":[2,0,0,0,0]})", 1.0f, 70.0f},  // two of them add 10 each
      {R"({"routeCount":1,"welderCounts":[1,1,0,0,0]})", 1.0f, 80.0f},  // level 2 adds 10 x (1 + 2)
      {R"({"routeCount":1,"welderCounts":[3,0,0,0,0]})", 0.5f, 40.0f},
      {nullptr, 0.0f, 0.0f},
      {R"({"routeCount":1,"welderCounts":[0,0,1,0,0]})", 1.0f, 110.0f},
      {R"({"routeCount":1,"welderCounts":[1,0,0,0,1]})", 1.0f, 200.0f},  // level 5 adds 150
      {R"({"routeCount":1,"welderCounts":[2,0,0,0,0]})", 0.333f, 23.3f},  // 23.31 to one decimal
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layout ? c.layout : "fresh") + " at fill " + std::to_string(c.fill));
    Restart();
    MoneyScene scene;
    if (c.layout) scene.layout = c.layout;
    Build(scene);
    SendFill(c.fill);
    EXPECT_EQ(Prices(), std::vector<float>{c.price});
  }
}

TEST_F(MoneySystemTest, TheSellPriceCountsTheWeldersOfTheMoment) {
  Build();
  SendFill(1.0f);
  EventManager::OnDebugWelderCreation.Raise(Payload::Of(1));
  SendFill(1.0f);
  EventManager::OnDebugWelderCreation.Raise(Payload::Of(2));
  SendFill(1.0f);
  // The second level-1 welder makes both count, 50 + 20 = 70, and the level-2 welder then adds 30.
  // Nothing is cached between fills.
  EXPECT_EQ(Prices(), (std::vector<float>{50.0f, 70.0f, 100.0f}));
}

TEST_F(MoneySystemTest, AWeldersShareIsTheIncrementTimesTheSumOfLevelsUpToItsOwn) {
  Build();
  // Level 5 gives 10 x (1 + 2 + 3 + 4 + 5) = 150. Zero and negative levels give 0.
  const std::vector<std::pair<int, int>> shares = {{-1, 0}, {0, 0}, {1, 10}, {2, 30}, {3, 60}, {5, 150}};
  for (const auto& [level, share] : shares) {
    EXPECT_EQ(controller->CalculateMoneyIncrementPerWelder(level), share) << "level " << level;
  }
}
