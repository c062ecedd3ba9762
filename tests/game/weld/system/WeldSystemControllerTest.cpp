/*
 * Plays the weld system from outside: a test may store a layout or change the data, then Start()
 * builds routes and welders, and purchases, raised events or debug creation change them. The
 * results are read from the route list, the welders a route owns, the controller's registry and
 * the saved text, which have to agree. In that text, place i of welderCounts holds the number of
 * welders of level i+1: [4,1,1,0,0] is four of level 1 and one each of levels 2 and 3.
 */
#include <string>
#include <vector>

#include "engine/core/Haptics.h"
#include "engine/store/SaveStore.h"
#include "tests/support/WeldSystemRig.h"

namespace {

using Lines = std::vector<std::string>;

class WeldSystemControllerTest : public WeldSystemRig {};

// The sizes are compared first because the subtraction is unsigned: with a longer `end` it would
// wrap to a huge position and compare() would throw std::out_of_range.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(WeldSystemControllerTest, FirstRunBuildsTheBaseRouteWithOneSavedLevelOneWelder) {
  Start();
  ASSERT_EQ(controller->GetActiveRoutes().size(), 1u);
  Route& base = RouteAt(0);
  EXPECT_EQ(base.node().name(), "BaseRoute 1");
  EXPECT_EQ(base.node().parent(), controller->routesHolder.get());
  EXPECT_FLOAT_EQ(base.node().localPosition().y, 0.0f);
  EXPECT_EQ(base.GetPathIndex(), 0);
  EXPECT_EQ(RouteLevels(base), (std::vector<int>{1}));
  EXPECT_EQ(RegistryLevels(), (std::vector<int>{1}));
  EXPECT_EQ(StoredLayout(), R"({"routeCount":1,"welderCounts":[1,0,0,0,0]})");
  // The welder is registered before its route joins the list: no room and no capacity yet.
  EXPECT_EQ(heard.TakeTexts(), (Lines{"updated 0 0", "capacity 1 0", "updated 1 0", "capacity 1 3"}));
}

TEST_F(WeldSystemControllerTest, RestartRebuildsRoutesThenWeldersFromTheHighestLevelDown) {
  data->isRoutesSpawnsWithWelder = true;  // ignored while rebuilding
  // Six welders dealt into routes of three places, from level 3 down: 3, 2, 1 fill the first
  // route, the other three of level 1 fill the second, and two routes stay empty.
  const std::string layout = R"({"routeCount":4,"welderCounts":[4,1,1,0,0]})";
  StoreLayout(layout);
  Start();
  ASSERT_EQ(controller->GetActiveRoutes().size(), 4u);
  const std::vector<std::string> names{"BaseRoute 1", "ExtraRoute 2", "ExtraRoute 3", "ExtraRoute 4"};
  // The base route lies at 0, the first extra route at 5 and each further one 2 higher: the fourth
  // is at 5 + 2 * 2 = 9.
  const std::vector<float> heights{0.0f, 5.0f, 7.0f, 9.0f};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(RouteAt(i).node().name(), names[i]);
    EXPECT_FLOAT_EQ(RouteAt(i).node().localPosition().y, heights[i]) << i;
    EXPECT_EQ(RouteAt(i).GetPathIndex(), static_cast<int>(i));
  }
  EXPECT_EQ(RouteLevels(RouteAt(0)), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(RouteLevels(RouteAt(1)), (std::vector<int>{1, 1, 1}));
  EXPECT_TRUE(RouteLevels(RouteAt(2)).empty());
  EXPECT_TRUE(RouteLevels(RouteAt(3)).empty());
  EXPECT_EQ(RegistryLevels(), (std::vector<int>{3, 2, 1, 1, 1, 1}));
  // A rebuild must end with the text it started from. If the routes brought welders of their own
  // here, the counts would grow with every restart.
  EXPECT_EQ(StoredLayout(), layout);
  EXPECT_EQ(controller->GetActiveWeldLevelCountsDataList(), (std::vector<std::int32_t>{4, 1, 1, 0, 0}));
}

TEST_F(WeldSystemControllerTest, RestartPlacesTheLevelTwoWelderFirstThenFillsRouteByRoute) {
  const std::string layout = R"({"routeCount":3,"welderCounts":[4,1,0,0,0]})";
  StoreLayout(layout);
  Start();
  ASSERT_EQ(controller->GetActiveRoutes().size(), 3u);
  EXPECT_EQ(RouteLevels(RouteAt(0)), (std::vector<int>{2, 1, 1}));
  EXPECT_EQ(RouteLevels(RouteAt(1)), (std::vector<int>{1, 1}));
  EXPECT_TRUE(RouteLevels(RouteAt(2)).empty());
  EXPECT_EQ(StoredLayout(), layout);
}

TEST_F(WeldSystemControllerTest, ADamagedLayoutStartsTheGameAsAFirstRunAndKeepsTheText) {
  // The routeCount of 2 is readable by itself, but no part of a damaged layout is used: the game
  // starts with one route. The first-run layout then replaces the text, which is why the damaged
  // one is kept under its own key.
  const std::string damaged = R"({"routeCount":2,"welderCounts":"lots"})";
  StoreLayout(damaged);
  Start();
  ASSERT_EQ(controller->GetActiveRoutes().size(), 1u);
  EXPECT_EQ(RouteLevels(RouteAt(0)), (std::vector<int>{1}));
  EXPECT_EQ(StoredLayout(), R"({"routeCount":1,"welderCounts":[1,0,0,0,0]})");
  EXPECT_EQ(engine().Service<engine::SaveStore>().store().GetString(WeldSystemSaveData::kDamagedKey), damaged);
}

TEST_F(WeldSystemControllerTest, RouteNameKeepsTheTemplateNameAndAddsItsNumber) {
  Start();
  Buy(UpgradeTypes::AddRoute);
  ASSERT_EQ(controller->GetActiveRoutes().size(), 2u);
  EXPECT_TRUE(EndsWith(RouteAt(0).node().name(), " 1"));
  EXPECT_EQ(RouteAt(1).node().name(), "ExtraRoute 2");
}

struct PurchaseCase {
  UpgradeTypes type;
  std::size_t routes;
  std::vector<int> levels;
  const char* stored;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PurchaseCase. The suite below takes its test names from it, so they must be unique and made of
// letters, digits and underscores.
void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << UpgradeTypesName(c.type); }

class PurchaseTest : public WeldSystemRig, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(PurchaseTest, ChangesTheLayoutAndRequestsOneMediumHaptic) {
  const PurchaseCase& c = GetParam();
  Start();
  const int before = MediumHaptics();
  Buy(c.type);
  EXPECT_EQ(MediumHaptics(), before + 1);
  EXPECT_EQ(engine().Service<engine::Haptics>().count(static_cast<int>(HapticImpact::Light)), 0);
  EXPECT_EQ(engine().Service<engine::Haptics>().count(static_cast<int>(HapticImpact::Heavy)), 0);
  EXPECT_EQ(controller->GetActiveRoutes().size(), c.routes);
  EXPECT_EQ(RegistryLevels(), c.levels);
  EXPECT_EQ(StoredLayout(), c.stored);
}

// The haptic is due even where the layout stays the same: one welder cannot merge, and Sell and
// Income leave routes and welders alone.
INSTANTIATE_TEST_SUITE_P(
    Types, PurchaseTest,
    ::testing::Values(PurchaseCase{UpgradeTypes::AddWelder, 1, {1, 1}, R"({"routeCount":1,"welderCounts":[2,0,0,0,0]})"},
                      PurchaseCase{UpgradeTypes::AddRoute, 2, {1}, R"({"routeCount":2,"welderCounts":[1,0,0,0,0]})"},
                      PurchaseCase{UpgradeTypes::Merge, 1, {1}, R"({"routeCount":1,"welderCounts":[1,0,0,0,0]})"},
                      PurchaseCase{UpgradeTypes::Sell, 1, {1}, R"({"routeCount":1,"welderCounts":[1,0,0,0,0]})"},
                      PurchaseCase{UpgradeTypes::Income, 1, {1}, R"({"routeCount":1,"welderCounts":[1,0,0,0,0]})"}),
    [](const auto& info) { return ::testing::PrintToString(info.param); });

TEST_F(WeldSystemControllerTest, EachChangeAnnouncesRoomMergeAndCapacity) {
  data->isRoutesSpawnsWithWelder = true;
  Start();
  // Drops what the start announced, so that the next check sees one purchase. "updated" carries
  // room and merge as 1 or 0, "capacity" the number of welders and the places on all routes.
  heard.TakeTexts();
  Buy(UpgradeTypes::AddWelder);
  EXPECT_EQ(heard.TakeTexts(), (Lines{"updated 1 0", "capacity 2 3"}));
  Buy(UpgradeTypes::AddWelder);
  EXPECT_EQ(heard.TakeTexts(), (Lines{"updated 0 1", "capacity 3 3"}));
  // Every route full: nothing is made and nothing announced.
  Buy(UpgradeTypes::AddWelder);
  EXPECT_TRUE(heard.TakeTexts().empty());
  EXPECT_EQ(controller->GetActiveWelderCount(), 3);
  // A route that comes with a welder: the welder's pair still counts one route.
  Buy(UpgradeTypes::AddRoute);
  // For a moment there are four welders for three places, so a listener must cope with a count
  // above the capacity; the route's own pair then gives 4 of 6.
  EXPECT_EQ(heard.TakeTexts(), (Lines{"updated 0 1", "capacity 4 3", "updated 1 1", "capacity 4 6"}));
  EXPECT_EQ(RouteLevels(RouteAt(1)), (std::vector<int>{1}));
  EXPECT_EQ(StoredLayout(), R"({"routeCount":2,"welderCounts":[4,0,0,0,0]})");
}

TEST_F(WeldSystemControllerTest, FinishedPathMovesTheWelderOntoTheNextRoutesPath) {
  StoreLayout(R"({"routeCount":3,"welderCounts":[3,0,0,0,0]})");
  Start();
  Welder& welder = *RouteAt(0).GetActiveWelders().front();
  struct Case {
    int from;
    int to;
  };
  // The next path follows the finished index and wraps after the last: with three routes, 2 leads
  // to 0. The 1.5 in the payload becomes the distance on the new path, so travel past the end is
  // not lost.
  for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{2, 0}}) {
    EventManager::OnWelderFinishedPath.Raise(Payload::Of(&welder, c.from, 1.5f));
    EXPECT_EQ(welder.GetBoundPath(), RouteAt(static_cast<std::size_t>(c.to)).GetPath()) << c.from;
    EXPECT_EQ(welder.GetBoundPathIndex(), c.to);
    EXPECT_FLOAT_EQ(welder.GetCurrentDistanceTravelled(), 1.5f);
  }
  // The welder still belongs to the route that made it.
  EXPECT_EQ(welder.GetBoundRoute(), &RouteAt(0));
  EXPECT_EQ(RouteAt(0).GetActiveWelders().size(), 3u);
}

TEST_F(WeldSystemControllerTest, WeldersRideEveryRouteInTurnWhilePlaying) {
  StoreLayout(R"({"routeCount":2,"welderCounts":[0,0,0,0,1]})");
  Start();
  Welder& fast = *RouteAt(0).GetActiveWelders().front();
  std::vector<int> seen;
  for (int i = 0; i < 30 && seen.size() < 3; ++i) {
    Frames(1);
    if (seen.empty() || seen.back() != fast.GetBoundPathIndex()) seen.push_back(fast.GetBoundPathIndex());
  }
  // The list begins with 1, not 0: by the end of the first frame the level-5 welder has already
  // left its own route's path.
  EXPECT_EQ(seen, (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(fast.GetPathFollowState(), Welder::PathFollowStates::Following);
}

TEST_F(WeldSystemControllerTest, MissingNextPathIsLoggedAndTheWelderKeepsItsPath) {
  // This template has no path, so the step from route 0 to route 1 finds nothing to bind. Path and
  // index must both stay then, or the welder would ride one path under another's index.
  data->extraRouteTemplate = test_weld::RouteTemplate("BareRoute", false);
  Start();
  Buy(UpgradeTypes::AddRoute);
  Welder& welder = *RouteAt(0).GetActiveWelders().front();
  EventManager::OnWelderFinishedPath.Raise(Payload::Of(&welder, 0, 0.0f));
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Couldnt fetch bound path creator for : Welder L1 (Welder)"));
  EXPECT_EQ(welder.GetBoundPath(), RouteAt(0).GetPath());
  EXPECT_EQ(welder.GetBoundPathIndex(), 0);
}

TEST_F(WeldSystemControllerTest, CapacityQueriesFollowTheRoutes) {
  StoreLayout(R"({"routeCount":2,"welderCounts":[0,0,0,0,0]})");
  Start();
  EXPECT_EQ(controller->CalculateWelderCapacityCount(), 6);
  EXPECT_EQ(controller->GetFirstProperRouteForWelderCreation(), &RouteAt(0));
  DebugCreate({1, 1, 1});
  EXPECT_EQ(controller->GetFirstProperRouteForWelderCreation(), &RouteAt(1));
  EXPECT_TRUE(controller->CheckAnyRouteHaveCapacity());
  DebugCreate({2, 2, 2});
  EXPECT_EQ(controller->GetFirstProperRouteForWelderCreation(), nullptr);
  EXPECT_FALSE(controller->CheckAnyRouteHaveCapacity());
  // A welder asked for when every route is full is not made.
  DebugCreate(1);
  EXPECT_EQ(controller->GetActiveWelderCount(), 6);
  // Three level-1 welders are in play and five idle. Had the refused request still taken one from
  // the pool, four would be left.
  EXPECT_EQ(Idle(1), 5u);
}

TEST_F(WeldSystemControllerTest, WelderPerMergeCountIsTheNumberOfDistinctLevels) {
  // Four places let all the welders share one route. Levels 4, 1, 2, 1 hold three different
  // values, so the result is 3 for four active welders; with no welders it is 0.
  data->routeWelderCapacity = 4;
  StoreLayout(R"({"routeCount":1,"welderCounts":[0,0,0,0,0]})");
  Start();
  EXPECT_EQ(controller->GetWelderPerMergeCount(), 0);
  DebugCreate({4, 1, 2, 1});
  EXPECT_EQ(controller->GetWelderPerMergeCount(), 3);
  EXPECT_EQ(controller->GetActiveWelderCount(), 4);
}

TEST_F(WeldSystemControllerTest, DebugCreationIsSavedAndDisabledControllerHearsNothing) {
  Start();
  DebugCreate(3);
  EXPECT_EQ(StoredLayout(), R"({"routeCount":1,"welderCounts":[1,0,1,0,0]})");
  // The purchase is still raised, but a disabled controller does not react to it. The haptic total
  // of 0 also shows that debug creation requests none.
  controller->SetEnabled(false);
  Buy(UpgradeTypes::AddWelder);
  EXPECT_EQ(controller->GetActiveWelderCount(), 2);
  EXPECT_EQ(MediumHaptics(), 0);
}

}  // namespace
