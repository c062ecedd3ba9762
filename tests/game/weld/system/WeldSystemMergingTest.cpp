/*
 * A merge takes the lowest level that has enough welders and a level above it, removes the first
 * of them in registry order, and puts one welder of the next level on the first route that then
 * has room. StartWith makes the welders and keeps their pointers, so it comes after a change to
 * the data and before the merge. The tests merge through a purchase or by calling HandleMerging
 * directly.
 */
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "tests/support/WeldSystemRig.h"

namespace {

using Lines = std::vector<std::string>;

std::string LevelsText(const std::vector<int>& levels) {
  std::string text = "[";
  for (int level : levels) {
    // The text starts as one bracket, so a length above 1 means that a level is already written
    // and a comma is due. No levels give [].
    if (text.size() > 1) text += ',';
    text += std::to_string(level);
  }
  return text + "]";
}

// Four empty routes of two welders each; the welders a test needs are made in order.
class WeldSystemMergingTest : public WeldSystemRig {
 protected:
  void StartWith(const std::vector<int>& levels) {
    data->routeWelderCapacity = 2;
    // Four routes of two give eight places, so at most eight levels can be asked for. Storing a
    // layout without welders keeps the first-run welder out of the registry.
    StoreLayout(R"({"routeCount":4,"welderCounts":[0,0,0,0,0]})");
    Start();
    DebugCreate(levels);
    ASSERT_EQ(RegistryLevels(), levels);
    made.clear();
    // These pointers stay usable after a merge: the members go back to the pool and are not
    // destroyed, so a test can still look at their nodes.
    for (const auto& w : controller->GetActiveWelders()) made.push_back(w.get());
    heard.TakeTexts();
  }
  bool Registered(const Welder* welder) {
    const auto& list = controller->GetActiveWelders();
    return std::any_of(list.begin(), list.end(), [&](const auto& w) { return w.get() == welder; });
  }
  std::size_t Sounds() {
    return static_cast<std::size_t>(engine().Service<engine::AudioOutput>().device().playCount("merged"));
  }

  std::vector<Welder*> made;  // in registry order
};

TEST_F(WeldSystemMergingTest, ThreeLevelOneWeldersBecomeOneLevelTwoOnTheFirstRouteWithRoom) {
  StartWith({1, 1, 1});
  ASSERT_TRUE(controller->CheckMergeConditionIsMet());
  Route& first = RouteAt(0);
  Buy(UpgradeTypes::Merge);
  EXPECT_EQ(MediumHaptics(), 1);
  EXPECT_EQ(RegistryLevels(), (std::vector<int>{2}));
  EXPECT_EQ(RouteLevels(first), (std::vector<int>{2}));
  EXPECT_TRUE(RouteLevels(RouteAt(1)).empty());
  EXPECT_EQ(StoredLayout(), R"({"routeCount":4,"welderCounts":[0,1,0,0,0]})");
  EXPECT_EQ(Sounds(), 1u);
  // Three removals, the merge's own update, then the new welder.
  EXPECT_EQ(heard.TakeTexts(), (Lines{"updated 1 0", "capacity 2 8", "updated 1 0", "capacity 1 8", "updated 1 0",
                                   "capacity 0 8", "updated 1 0", "updated 1 0", "capacity 1 8"}));
  // The members fly into the target route's node, then go back to the pool.
  for (Welder* w : made) EXPECT_EQ(w->node().parent(), &first.node());
  // The members have left the registry but are not back in the pool yet, so this count is the base
  // for the three that return after the flight.
  const std::size_t idle = Idle(1);
  Frames(12);
  EXPECT_EQ(Idle(1), idle + 3);
  for (Welder* w : made) EXPECT_FALSE(w->node().activeSelf());
}

// For {1,1,2,1,1} the members are positions 0, 1 and 3: position 2 has another level and position
// 4 is one more than needed. The new level-2 welder goes to the end, leaving 2, 1, 2.
struct GroupCase {
  std::vector<int> levels;       // in registry order
  std::vector<std::size_t> group;  // the members, by registry position
  int merged;                    // level of the new welder
  // The members leave before the place is chosen. With {5,5,1,1,1} route 0 keeps its two level-5
  // welders and stays full, while route 1 loses two members and takes the new welder.
  std::size_t target;            // route it lands on
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << LevelsText(c.levels); }

class MergeGroupTest : public WeldSystemMergingTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(MergeGroupTest, TheLowestLevelWithEnoughMergesFirstInRegistryOrder) {
  const GroupCase& c = GetParam();
  StartWith(c.levels);
  // Noted before the merge, so that the lists searched afterwards are those of the routes the
  // members came from.
  std::vector<Route*> owners;
  for (std::size_t i : c.group) owners.push_back(made[i]->GetBoundRoute());
  controller->HandleMerging();
  for (std::size_t k = 0; k < c.group.size(); ++k) {
    Welder* member = made[c.group[k]];
    const auto& own = owners[k]->GetActiveWelders();
    EXPECT_TRUE(std::none_of(own.begin(), own.end(), [&](const auto& w) { return w.get() == member; }));
  }
  for (std::size_t i = 0; i < made.size(); ++i) {
    const bool member = std::find(c.group.begin(), c.group.end(), i) != c.group.end();
    EXPECT_EQ(Registered(made[i]), !member) << i;
  }
  Welder* fresh = controller->GetActiveWelders().back().get();
  EXPECT_EQ(fresh->GetMergeLevel(), c.merged);
  EXPECT_EQ(fresh->GetBoundRoute(), &RouteAt(c.target));
  EXPECT_EQ(controller->GetActiveWelderCount(), static_cast<int>(c.levels.size() - c.group.size() + 1));
}

// Routes hold two each: [1,1,2,1,1] fills routes 0..2 as [1,1] [2,1] [1]; the members come
// from routes 0 and 1, and route 0 has room again first.
INSTANTIATE_TEST_SUITE_P(Groups, MergeGroupTest,
                         ::testing::Values(GroupCase{{1, 1, 2, 1, 1}, {0, 1, 3}, 2, 0},
                                           GroupCase{{2, 2, 2, 1, 1}, {0, 1, 2}, 3, 0},
                                           GroupCase{{2, 1, 2, 1, 2}, {0, 2, 4}, 3, 0},
                                           GroupCase{{4, 4, 4, 5, 5, 5}, {0, 1, 2}, 5, 0},
                                           GroupCase{{5, 5, 1, 1, 1}, {2, 3, 4}, 2, 1}));

struct ConditionCase {
  int needed;  // mergeConditionCount
  std::vector<int> levels;
  bool met;
};

void PrintTo(const ConditionCase& c, std::ostream* os) {
  *os << "count " << c.needed << " " << LevelsText(c.levels);
}

class MergeConditionTest : public WeldSystemMergingTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(MergeConditionTest, MatchesWhetherAMergeHappens) {
  const ConditionCase& c = GetParam();
  data->mergeConditionCount = c.needed;
  StartWith(c.levels);
  EXPECT_EQ(controller->CheckMergeConditionIsMet(), c.met);
  controller->HandleMerging();
  // A merge takes members out and adds a welder one level higher, so it cannot leave the levels as
  // they were. A changed registry therefore shows that one took place.
  EXPECT_EQ(RegistryLevels() != c.levels, c.met);
}

// Level 5 does not merge, but it does not hold back a lower group either: 4,5,4,5,4,5 has three of
// level 4. A needed count of 1 still takes two of one level: {1} and {1,2} stay, {1,1} merges.
INSTANTIATE_TEST_SUITE_P(Cases, MergeConditionTest,
                         ::testing::Values(ConditionCase{3, {1, 1}, false}, ConditionCase{3, {1, 1, 2, 2}, false},
                                           ConditionCase{3, {1, 2, 1, 1}, true}, ConditionCase{3, {5, 5, 5}, false},
                                           ConditionCase{3, {4, 5, 4, 5, 4, 5}, true},
                                           ConditionCase{2, {3, 3}, true}, ConditionCase{1, {1}, false},
                                           ConditionCase{1, {1, 2}, false}, ConditionCase{1, {1, 1}, true}));

TEST_F(WeldSystemMergingTest, AGroupAtTheMaxLevelIsRefusedWithAnInfoLine) {
  StartWith({5, 5, 5});
  // The refusal comes before a member is removed, so registry, saved text, announcements and sound
  // stay untouched. The haptic answers the purchase and is requested all the same.
  const std::string stored = StoredLayout();
  Buy(UpgradeTypes::Merge);
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Max merge level reached for this welder set."));
  EXPECT_EQ(RegistryLevels(), (std::vector<int>{5, 5, 5}));
  EXPECT_EQ(StoredLayout(), stored);
  EXPECT_TRUE(heard.TakeTexts().empty());
  EXPECT_EQ(Sounds(), 0u);
  EXPECT_EQ(MediumHaptics(), 1);
}

TEST_F(WeldSystemMergingTest, OneMergePerCall) {
  StartWith({1, 1, 1, 1, 1, 1});
  Buy(UpgradeTypes::Merge);
  EXPECT_EQ(RegistryLevels(), (std::vector<int>{1, 1, 1, 2}));
  EXPECT_EQ(StoredLayout(), R"({"routeCount":4,"welderCounts":[3,1,0,0,0]})");
  EXPECT_TRUE(controller->CheckMergeConditionIsMet());
  Buy(UpgradeTypes::Merge);
  EXPECT_EQ(RegistryLevels(), (std::vector<int>{2, 2}));
  EXPECT_FALSE(controller->CheckMergeConditionIsMet());
  EXPECT_EQ(Sounds(), 2u);
}

TEST_F(WeldSystemMergingTest, MergedWelderNeedsARouteWithRoom) {
  StartWith({1, 1, 1, 1, 1, 1, 1, 1});
  // All eight places are taken. A null route and a full one each give a warning and no welder, and
  // the saved count stays at eight.
  controller->CreateNewWelder(2, true, nullptr);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Route reference is null from merge !"));
  controller->CreateNewWelder(2, true, &RouteAt(0));
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "There is no enough space in BaseRoute 1 for new welder from merge !"));
  EXPECT_EQ(controller->GetActiveWelderCount(), 8);
  EXPECT_EQ(StoredLayout(), R"({"routeCount":4,"welderCounts":[8,0,0,0,0]})");
}

}  // namespace
