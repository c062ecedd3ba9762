// The simulator's figures over games, on small made-up tables: percentiles per minute,
// milestones and stalls.
#include <gtest/gtest.h>

#include "app/simulate/Aggregate.h"

namespace {

using app::GameTable;
using app::MinuteRow;
namespace column = app::column;

// A game whose minute m earned incomes[m - 1], with the earnings summed up as it goes.
GameTable Earning(const std::vector<double>& incomes) {
  GameTable game;
  double earned = 0.0;
  for (std::size_t i = 0; i < incomes.size(); ++i) {
    // The braces zero the whole row, so columns this helper does not set read as 0. Minutes count
    // from 1 while the index counts from 0: {20, 40} gives minute 1 with 20 earned and minute 2
    // with 60.
    MinuteRow row{};
    earned += incomes[i];
    row[column::kMinute] = static_cast<double>(i + 1);
    row[column::kIncome] = incomes[i];
    row[column::kEarned] = earned;
    game.push_back(row);
  }
  return game;
}

// The wanted figures follow from a rank of p * (n - 1) in the sorted values, with a straight line
// between neighbours. Four values at 0.5 give rank 1.5, half way from 2 to 3, so 2.5; eleven at
// 0.1 give rank 1, the second lowest. An empty list gives 0 and a single value is its own quantile
// at either end.
TEST(AggregateTest, QuantilesLieBetweenTheNearestValuesInOrder) {
  const struct {
    std::vector<double> values;
    double p;
    double want;
  } cases[] = {
      {{}, 0.5, 0.0},
      {{7.0}, 0.1, 7.0},
      {{7.0}, 0.9, 7.0},
      // The order the values come in does not matter.
      {{3.0, 1.0, 2.0}, 0.5, 2.0},
      {{4.0, 1.0, 3.0, 2.0}, 0.5, 2.5},
      {{1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0, 11.0}, 0.1, 2.0},
      {{1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0, 11.0}, 0.9, 10.0},
      // 16 games: the 10th percentile sits half way between the second and third lowest.
      {{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150}, 0.1, 15.0},
      {{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150}, 0.9, 135.0},
      {{5.0, 5.0, 5.0}, 0.9, 5.0},
      {{-2.0, 2.0}, 0.0, -2.0},
      {{-2.0, 2.0}, 1.0, 2.0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(app::Quantile(c.values, c.p), c.want) << "p " << c.p << " of " << c.values.size() << " values";
  }
}

// The incomes of minute 1 sort to 10, 20, 30, so p10 has rank 0.2 and is 10 + 0.2 * 10 = 12, and
// p90 has rank 1.8 and is 28.
TEST(AggregateTest, SpreadByMinuteTakesEachColumnOverTheGamesThatLastedThatLong) {
  std::vector<GameTable> games{Earning({10, 20, 30}), Earning({30, 0, 0}), Earning({20, 40})};
  const auto minutes = app::SpreadByMinute(games);
  // The list is as long as the longest game, not the shortest. It has to stop the test here,
  // because the lines below index up to minutes[2].
  ASSERT_EQ(minutes.size(), 3u);
  EXPECT_EQ(minutes[0].minute, 1);
  EXPECT_EQ(minutes[0].games, 3);
  EXPECT_DOUBLE_EQ(minutes[0].columns[column::kIncome].median, 20.0);
  EXPECT_DOUBLE_EQ(minutes[0].columns[column::kIncome].p10, 12.0);
  EXPECT_DOUBLE_EQ(minutes[0].columns[column::kIncome].p90, 28.0);
  // Earned by minute 2: 30, 30 and 60.
  EXPECT_DOUBLE_EQ(minutes[1].columns[column::kEarned].median, 30.0);
  // Rank 1.8 of 30, 30, 60 lies 0.8 of the way from 30 to 60: 30 + 24 = 54.
  EXPECT_DOUBLE_EQ(minutes[1].columns[column::kEarned].p90, 54.0);
  // Only two games reached minute 3.
  EXPECT_EQ(minutes[2].games, 2);
  // The games still running have earned 60 and 30 by now; the two-minute game's 60 is not carried
  // forward, or the median would be 60.
  EXPECT_DOUBLE_EQ(minutes[2].columns[column::kEarned].median, 45.0);
  EXPECT_DOUBLE_EQ(minutes[2].columns[column::kMinute].median, 3.0);
  EXPECT_TRUE(app::SpreadByMinute({}).empty());
}

TEST(AggregateTest, MilestoneSummaryCountsTheGamesThatReachedItAndSpreadsTheirSeconds) {
  auto routesAt = [](std::optional<double> seconds) {
    // The purchase is in each log, reached or not, so the lookup has to pass over an event that is
    // no milestone.
    app::EventLog log{{12.5, "purchase", "AddRoute", 300.0, std::nullopt}};
    if (seconds) log.push_back({*seconds, "milestone", "eleven routes", 0.0, std::nullopt});
    return log;
  };
  const std::vector<app::EventLog> games{routesAt(240.0), routesAt(360.0), routesAt(std::nullopt), routesAt(480.0)};
  EXPECT_EQ(app::MilestoneSeconds(games[0], app::MilestoneKind::ElevenRoutes), 240.0);
  EXPECT_EQ(app::MilestoneSeconds(games[2], app::MilestoneKind::ElevenRoutes), std::nullopt);
  const auto summaries = app::SummariseMilestones(games);
  ASSERT_EQ(summaries.size(), app::kAllMilestones.size());
  // Summaries are indexed by the enum's value, so their order must stay that of MilestoneKind; the
  // check of kind below catches a shift.
  const auto& routes = summaries[static_cast<std::size_t>(app::MilestoneKind::ElevenRoutes)];
  EXPECT_EQ(routes.kind, app::MilestoneKind::ElevenRoutes);
  EXPECT_EQ(routes.reached, 3);
  EXPECT_EQ(routes.games, 4);
  EXPECT_DOUBLE_EQ(routes.seconds.median, 360.0);
  // Only the three games that got there are spread: 240, 360, 480 give 240 + 0.2 * 120 = 264, and
  // 456 at the other end. The fourth game counts in games but adds no seconds.
  EXPECT_DOUBLE_EQ(routes.seconds.p10, 264.0);
  EXPECT_DOUBLE_EQ(routes.seconds.p90, 456.0);
  EXPECT_DOUBLE_EQ(routes.median.value, 360.0);
  // The interval's ends are not pinned to exact figures, only kept within the lowest and highest
  // seconds seen.
  EXPECT_GE(routes.median.interval.low, 240.0);
  EXPECT_LE(routes.median.interval.high, 480.0);
  EXPECT_EQ(summaries[static_cast<std::size_t>(app::MilestoneKind::FirstMerge)].reached, 0);
}

TEST(AggregateTest, AStallIsTenMinutesInARowWithoutEarning) {
  auto zeros = [](std::size_t n) { return std::vector<double>(n, 0.0); };
  // A part written {5} is a list holding one 5, not five zeros, since braces pick the vector's
  // list constructor; zeros(n) uses parentheses for the opposite reason.
  auto join = [](std::initializer_list<std::vector<double>> parts) {
    std::vector<double> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  const struct {
    const char* name;
    std::vector<double> incomes;
    std::optional<app::Stall> want;
  } cases[] = {
      {"always earning", std::vector<double>(30, 5.0), std::nullopt},
      {"nine quiet minutes", join({{5, 5}, zeros(9), {5}}), std::nullopt},
      {"ten quiet minutes, then earning again", join({{5, 5}, zeros(10), {5, 5}}), app::Stall{3, 10}},
      {"quiet to the end", join({{5, 5, 5}, zeros(12)}), app::Stall{4, 12}},
      {"quiet from the start", zeros(10), app::Stall{1, 10}},
      {"the first stall of two", join({{5}, zeros(10), {5}, zeros(11)}), app::Stall{2, 10}},
      {"short quiet spells do not add up", join({zeros(5), {5}, zeros(5), {5}, zeros(9)}), std::nullopt},
      {"no minutes", {}, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto stall = app::FindStall(Earning(c.incomes));
    // Both sides must agree before either is dereferenced. A mismatch ends the whole test, so the
    // later cases are not tried.
    ASSERT_EQ(stall.has_value(), c.want.has_value()) << c.name;
    if (!stall) continue;
    EXPECT_EQ(stall->firstMinute, c.want->firstMinute) << c.name;
    EXPECT_EQ(stall->minutes, c.want->minutes) << c.name;
  }
}

}  // namespace
