// The events worked out at a game's end from its payments: each purchase's payback and the
// stretches without a payment.
#include <gtest/gtest.h>

#include "app/simulate/GameEvents.h"

namespace {

// A payment of `amount` every `every` seconds from `from` to before `to`.
void Pay(std::vector<app::Credit>& credits, double from, double to, double every, double amount) {
  for (double t = from; t < to; t += every) credits.push_back({t, amount});
}

TEST(GameEventsTest, APurchasesPaybackIsItsCostOverTheRiseOfTheIncome) {
  std::vector<app::Credit> credits;
  Pay(credits, 0.0, 300.0, 1.0, 2.0);    // 2 a second before the purchase
  Pay(credits, 300.0, 600.0, 1.0, 6.0);  // 6 a second after it
  app::EventLog log{{300.0, "purchase", "AddWelder", 400.0, std::nullopt},
                    {500.0, "purchase", "Income", 50.0, std::nullopt},   // the window after it passes the end
                    {250.0, "purchase", "AddRoute", 50.0, std::nullopt}, // the income falls after it... no: it rises
                    {10.0, "sale", "", 45.0, std::nullopt}};
  app::AddPaybacks(log, credits, 600.0);
  ASSERT_TRUE(log[0].payback);
  EXPECT_NEAR(*log[0].payback, 100.0, 1e-9);  // 400 / (6 - 2)
  EXPECT_FALSE(log[1].payback);
  ASSERT_TRUE(log[2].payback);
  EXPECT_NEAR(*log[2].payback, 50.0 / ((50.0 * 2.0 + 70.0 * 6.0) / 120.0 - 2.0), 1e-9);
  EXPECT_FALSE(log[3].payback);
  // An income that does not rise gives no payback.
  app::EventLog flat{{300.0, "purchase", "Merge", 100.0, std::nullopt}};
  std::vector<app::Credit> even;
  Pay(even, 0.0, 600.0, 1.0, 2.0);
  app::AddPaybacks(flat, even, 600.0);
  EXPECT_FALSE(flat[0].payback);
}

TEST(GameEventsTest, AStallIsTenMinutesWithoutAPaymentFromTheStartBetweenPaymentsOrToTheEnd) {
  const std::vector<app::Credit> credits{{700.0, 5.0}, {710.0, 5.0}, {1400.0, 5.0}};
  app::EventLog log;
  app::AddStalls(log, credits, 2100.0);
  app::SortByTime(log);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], (app::GameEvent{0.0, "stall", "", 700.0, std::nullopt}));
  EXPECT_EQ(log[1], (app::GameEvent{710.0, "stall", "", 690.0, std::nullopt}));
  EXPECT_EQ(log[2], (app::GameEvent{1400.0, "stall", "", 700.0, std::nullopt}));
  app::EventLog none;
  app::AddStalls(none, {{599.0, 1.0}}, 1198.0);
  EXPECT_TRUE(none.empty());
}

}  // namespace
