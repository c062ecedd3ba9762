/*
 * Checks where a route puts a new welder: at 0, or 5 ahead of the last welder of the same level
 * that still rides the route's own path, whose boost it copies. If that spot lies past the end,
 * the finish is announced with the excess, and the welder goes on from there on the next route's
 * path. A route's list holds the welders it made, whichever path they ride. Pool counts and
 * capacity are set before BuildWeld().
 */
#include <charconv>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/WeldUnitRig.h"

using RouteTest = WeldUnitRig;

TEST_F(RouteTest, InitializePlacesTheRouteAndCanStartItWithAnAnnouncedWelderAtTheStartOfItsPath) {
  BuildWeld();
  engine::Node& root = routesHolder->CreateChild("Route");
  auto& route = root.AddComponent<Route>();
  // Path and holder must be in place before Initialize(), which here makes a welder at once, binds
  // it to the path and puts it under the holder.
  route.path = &root.AddComponent<engine::PathCreator>(CirclePath());
  route.welderHolder = &root.CreateChild("Welders");
  route.Initialize(5.0f, false, 2, true, 2);

  EXPECT_EQ(root.localPosition(), engine::Vector3(0.0f, 5.0f, 0.0f));
  EXPECT_EQ(route.GetPathIndex(), 2);
  ASSERT_EQ(route.activeWelders.size(), 1u);
  Welder& welder = *route.activeWelders[0];
  ASSERT_EQ(Created().size(), 1u);
  EXPECT_EQ(Created()[0].Get<Welder>(0), &welder);
  EXPECT_FALSE(Created()[0].GetBool(1));
  EXPECT_EQ(welder.GetMergeLevel(), 2);
  EXPECT_EQ(welder.GetBoundRoute(), &route);
  EXPECT_EQ(welder.GetBoundPath(), route.GetPath());
  EXPECT_EQ(welder.GetBoundPathIndex(), 2);
  EXPECT_EQ(welder.GetCurrentDistanceTravelled(), 0.0f);
  EXPECT_FLOAT_EQ(welder.GetMaxDistanceTravelled(), route.GetPath()->path().length());
  EXPECT_EQ(welder.node().parent(), route.welderHolder.get());
  EXPECT_TRUE(welder.node().activeInHierarchy());
  EXPECT_TRUE(welder.IsActive());

  Route& bare = MakeRoute(7.0f);
  EXPECT_TRUE(bare.activeWelders.empty());
  EXPECT_EQ(Created().size(), 1u);
}

TEST_F(RouteTest, ANewWelderStartsTheOffsetAheadOfTheLastOneOfItsLevelOnTheRoutesOwnPathWithItsBoost) {
  // The test makes four level-1 welders and one of level 2 on the same route, so the level-1 stock
  // needs four and the route at least five places.
  welderPoolCounts = {4, 2, 2, 2, 1};
  weldData->routeWelderCapacity = 10;
  BuildWeld();
  Route& route = MakeRoute();
  Route& other = MakeRoute(5.0f);

  Welder& first = Create(route, 1);
  EXPECT_EQ(first.GetCurrentDistanceTravelled(), 0.0f) << "the first of its level starts at 0";
  Frames(10);
  Tap();
  Frames(2);
  const float ahead = first.GetCurrentDistanceTravelled();
  ASSERT_GT(ahead, 0.0f);
  // Without a boost above 1 the copy checked below would prove nothing, as a fresh welder has a
  // multiplier of 1 anyway.
  ASSERT_GT(first.currRotateSpeedMultiplier, 1.0f);

  Welder& second = Create(route, 1);
  EXPECT_FLOAT_EQ(second.GetCurrentDistanceTravelled(), ahead + 5.0f);
  EXPECT_EQ(second.currRotateSpeedMultiplier, first.currRotateSpeedMultiplier);
  EXPECT_EQ(second.currRotateSpeedMultiplierTimer, first.currRotateSpeedMultiplierTimer);
  EXPECT_TRUE(Finished().empty());

  Welder& otherLevel = Create(route, 2);
  EXPECT_EQ(otherLevel.GetCurrentDistanceTravelled(), 0.0f) << "welders of another level do not count";
  EXPECT_EQ(otherLevel.currRotateSpeedMultiplier, 1.0f);

  // Both level-1 welders ride the other route's path now: the next one starts at 0 again.
  first.InitPathMovementVariables(other.GetPath(), 1, 1.0f);
  second.InitPathMovementVariables(other.GetPath(), 1, 2.0f);
  // The level alone does not make a welder the one to follow: `first` and `second` are still on
  // this route's list, but their bound path is the other route's.
  Welder& third = Create(route, 1);
  EXPECT_EQ(third.GetCurrentDistanceTravelled(), 0.0f);
  EXPECT_EQ(third.GetBoundPath(), route.GetPath());

  // The most recent match is followed, not the first one.
  Frames(3);
  Welder& fourth = Create(route, 1);
  EXPECT_FLOAT_EQ(fourth.GetCurrentDistanceTravelled(), third.GetCurrentDistanceTravelled() + 5.0f);
  ASSERT_EQ(route.activeWelders.size(), 5u);
  EXPECT_EQ(route.activeWelders.back().get(), &fourth);
  EXPECT_EQ(Created().size(), 5u);
}

TEST_F(RouteTest, SpacingPastTheEndHandsTheNewWelderToTheNextRoutesPathAtTheExcessAndLogsIt) {
  rebind = true;
  BuildWeld();
  Route& route = MakeRoute();
  Route& next = MakeRoute(5.0f);
  const float length = route.GetPath()->path().length();
  // The leader must still be on the path at 15.25. The follower's spot is 15.25 + 5 = 20.25; on a
  // path of length 18, say, the excess would be 2.25. Both sums are exact in a float, so the log
  // can be compared as text.
  ASSERT_GT(length, 15.25f);

  Welder& leader = Create(route, 1);
  leader.SetCurrentFollowProgressInfo(15.25f);
  Tap();
  engine().log().Clear();
  Welder& follower = Create(route, 1);

  ASSERT_EQ(Finished().size(), 1u);
  const Payload finished = Finished()[0];
  const float announced = finished.GetFloat(2);
  EXPECT_EQ(finished.Get<Welder>(0), &follower);
  EXPECT_EQ(finished.GetInt(1), 0);
  EXPECT_FLOAT_EQ(announced, 20.25f - length);
  EXPECT_EQ(follower.GetBoundPath(), next.GetPath());
  EXPECT_EQ(follower.GetBoundPathIndex(), 1);
  EXPECT_EQ(follower.GetCurrentDistanceTravelled(), announced);
  EXPECT_EQ(follower.currRotateSpeedMultiplier, leader.currRotateSpeedMultiplier) << "the boost is copied too";
  EXPECT_EQ(route.activeWelders.back().get(), &follower) << "it still belongs to the route that made it";

  const std::string prefix = "Case overflow, _targetDistTravelled : 20.25, _offsetDiff : ";
  const auto& lines = engine().log().Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, engine::LogLevel::Info);
  // A search back from position 0 can match at the start only, so this tests the prefix.
  ASSERT_EQ(lines[0].text.rfind(prefix, 0), 0u) << lines[0].text;
  // The excess in its shortest form: it reads back as the very float announced.
  const std::string excess = lines[0].text.substr(prefix.size());
  float parsed = 0.0f;
  // from_chars stops at the first character that does not belong to the number, so the end pointer
  // shows that nothing follows it.
  const auto read = std::from_chars(excess.data(), excess.data() + excess.size(), parsed);
  EXPECT_EQ(read.ptr, excess.data() + excess.size()) << excess;
  EXPECT_EQ(parsed, announced);
  // Nine significant digits are enough for a float to read back unchanged; the decimal point makes
  // ten characters.
  EXPECT_LE(excess.size(), 10u) << excess;
}

TEST_F(RouteTest, CapacityCountsTheListAndAnEmptyStockCreatesNothing) {
  weldData->routeWelderCapacity = 3;
  BuildWeld();
  Route& route = MakeRoute();
  Route& other = MakeRoute(5.0f);

  Welder& a = Create(route, 1);
  Create(route, 1);
  EXPECT_FALSE(route.CheckCapacityIsFull());
  // Places are counted across levels: two welders of level 1 and one of level 5 fill all three.
  Create(route, 5);
  EXPECT_TRUE(route.CheckCapacityIsFull());

  Welder& foreign = Create(other, 2);
  route.RemoveWelderFromList(&foreign);
  route.RemoveWelderFromList(nullptr);
  EXPECT_EQ(route.activeWelders.size(), 3u) << "removing a welder that is not on the route changes nothing";
  route.RemoveWelderFromList(&a);
  EXPECT_EQ(route.activeWelders.size(), 2u);
  EXPECT_FALSE(route.CheckCapacityIsFull());

  // The level-5 stock holds one welder, already in play.
  const std::size_t announced = Created().size();
  // Two of the three places are taken, so the null comes from the empty stock and not from the
  // capacity. The failed call must not touch the list or announce a welder.
  EXPECT_EQ(route.CreateWelder(5, true), nullptr);
  EXPECT_EQ(route.activeWelders.size(), 2u);
  EXPECT_EQ(Created().size(), announced);
}
