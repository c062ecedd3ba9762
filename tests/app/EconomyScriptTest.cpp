// The economy as a player meets it through scripts: earning, buying, merging, selling, the
// screen around it, and what a restart brings back from the save. They play with the rules' tuning
// (RulesTuning), whose costs and prices the figures below are worked out from.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "tests/support/DriverFixture.h"

namespace {

// The dumps of a run by label; a label used twice keeps its last dump.
std::map<std::string, Json> ByLabel(const RunResult& r) {
  std::map<std::string, Json> dumps;
  for (Json& dump : r.dumps()) {
    // The label has to be copied out first, because the next line moves the whole dump away and
    // leaves nothing to read it from.
    const std::string label = dump["label"];
    dumps[label] = std::move(dump);
  }
  return dumps;
}

double Balance(const Json& s) { return s["money"]["balance"].get<double>(); }

// Keeps the order of the state's list, so a comparison with a fixed vector checks the order of the
// welders as well as their number.
std::vector<int> WelderLevels(const Json& s) {
  std::vector<int> levels;
  for (const Json& welder : s["welders"]) levels.push_back(welder["level"].get<int>());
  return levels;
}

// Rounds to one decimal with ties to even, as money is rounded.
float RoundedToOneDecimal(float value) {
  // nearbyint follows the current rounding mode, which by default sends ties to the even
  // neighbour: 10.25 becomes 102.5, then 102, then 10.2. The product is taken in double so that it
  // is not rounded to a float before the tie is decided.
  return static_cast<float>(std::nearbyint(static_cast<double>(value) * 10.0) / 10.0);
}

// The shortest text that reads back as the same float ("50", "52.5").
std::string FloatText(float value) {
  // to_chars without a precision writes the shortest form and no terminating zero, so the string
  // is built from the start and the returned end. The 32 characters are more than the longest
  // float needs.
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

// to_string writes six decimals, so 0.25 becomes 0.250000 and anything below a millionth of a
// second is dropped, which is far less than a frame.
std::string Advance(double seconds) { return "{\"advance\": " + std::to_string(seconds) + "}\n"; }

TEST_F(DriverTest, EconomyTapsAndPurchasesLeadToAMergeAndARestartBringsEverythingBack) {
  // Seed 1 makes the first crack a horizontal one, which four taps weld shut.
  const RunResult r = Run(RulesTuning() + "--headless --save-dir " + Path("save"), R"(
{"advance": 6.6}
{"expect": {"cracks.0.vertical": false, "money.balance": 0}}
{"tapCrack": 0}
{"tapCrack": 0}
{"tapCrack": 0}
{"tapCrack": 0}
{"expect": {"cracks": []}}
{"frames": 1}
{"dump": "welded"}
{"call": "AddMoney"}
{"dump": "called"}
{"frames": 1}
{"dump": "funded"}
{"expect": {"ui.mergeButton": false, "upgrades.Merge.active": false}}
{"click": "AddWelder"}
{"advance": 0.25}
{"expect": {"welders.1.level": 1, "ui.mergeButton": false}}
{"click": "AddWelder"}
{"frames": 1}
{"dump": "three"}
{"click": "Merge"}
# The merged welders fly off; the new one rides at once.
{"advance": 0.5}
{"dump": "merged"}
{"advance": 8}
{"dump": "before"}
{"restart": true}
{"frames": 1}
{"dump": "restarted"}
{"advance": 1}
{"dump": "settled"}
)");
  ASSERT_EQ(r.code, 0) << r.err;
  auto d = ByLabel(r);

  const double reward = Balance(d["welded"]);
  EXPECT_GT(reward, 0) << "the welded crack pays";
  EXPECT_EQ(d["welded"]["indicators"], Json::array({"+" + FloatText(static_cast<float>(reward)) + "<sprite=0>"}));
  EXPECT_EQ(Balance(d["called"]), reward) << "a money change lands at the next frame";
  EXPECT_EQ(Balance(d["funded"]), reward + 1000);

  const Json& three = d["three"];
  EXPECT_EQ(WelderLevels(three), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(three["ui"]["mergeButton"], true) << "three welders of one level can merge";
  EXPECT_EQ(Balance(three), reward + 1000 - 300 - 301);
  EXPECT_EQ(three["store"]["AddWelder"], 2);
  EXPECT_EQ(three["store"]["WeldSystemSaveData"], "{\"routeCount\":1,\"welderCounts\":[3,0,0,0,0]}");
  EXPECT_EQ(three["upgrades"]["AddWelder"], Json::parse(R"({"level": 2, "cost": 303, "available": true,
      "moneyText": "303<sprite=0>", "levelText": "3/10", "active": true})"));
  EXPECT_EQ(three["upgrades"]["Merge"], Json::parse(R"({"level": 0, "cost": 300, "available": true,
      "moneyText": "300<sprite=0>", "levelText": "Level 1", "active": true})"));

  const Json& merged = d["merged"];
  const double left = reward + 1000 - 300 - 301 - 300;
  EXPECT_EQ(WelderLevels(merged), std::vector<int>{2});
  EXPECT_EQ(merged["routes"], Json::parse(R"([{"name": "Base Route 1", "height": 0, "welders": 1}])"));
  EXPECT_EQ(merged["store"]["WeldSystemSaveData"], "{\"routeCount\":1,\"welderCounts\":[0,1,0,0,0]}");
  EXPECT_EQ(merged["store"]["Merge"], 1);
  EXPECT_EQ(merged["store"]["MONEY"], left);
  EXPECT_EQ(Balance(merged), left);
  EXPECT_EQ(merged["money"]["label"], std::to_string(std::llround(left))) << "the label has counted to the balance";
  EXPECT_EQ(merged["ui"]["mergeButton"], false) << "one welder left: nothing to merge";
  EXPECT_EQ(merged["upgrades"]["Merge"]["level"], 1);
  EXPECT_EQ(merged["upgrades"]["Merge"]["cost"], 301);
  EXPECT_EQ(merged["upgrades"]["Merge"]["levelText"], "Level 2");
  EXPECT_EQ(merged["upgrades"]["AddWelder"]["levelText"], "1/10") << "the merge freed two places";
  EXPECT_EQ(merged["upgrades"]["AddWelder"]["available"], false) << "303 is more than is left";
  const Json& sounds = merged["sounds"];
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "OnWelderMerged"), sounds.end()) << sounds;

  const Json& before = d["before"];
  ASSERT_EQ(before["store"]["CurrentTapOnCrackTutorialCount"], 2)
      << "the first crack after the swipe tutorial showed it, and the first after that tutorial had gone";
  const std::pair<const char*, int> afterRestart[] = {{"restarted", 1}, {"settled", 61}};
  for (const auto& [label, frame] : afterRestart) {
    const Json& after = d[label];
    EXPECT_EQ(after["frame"], frame) << "a restart is a new run";
    EXPECT_EQ(after["store"], before["store"]) << label << ": the rebuild writes nothing, byte for byte";
    EXPECT_EQ(after["routes"], before["routes"]) << label;
    EXPECT_EQ(WelderLevels(after), WelderLevels(before)) << label;
    EXPECT_EQ(Balance(after), Balance(before)) << label;
    EXPECT_EQ(after["money"]["label"], before["money"]["label"]) << label;
    EXPECT_EQ(after["level"], before["level"]) << label;
    EXPECT_EQ(after["ui"]["levelText"], before["ui"]["levelText"]) << label;
    for (const char* type : {"AddWelder", "AddRoute", "Income"}) {
      EXPECT_EQ(after["upgrades"][type], before["upgrades"][type]) << label << " " << type;
    }
    EXPECT_EQ(after["upgrades"]["Merge"]["level"], 1) << label;
  }
}

// One way to sell: how often Income is bought first, when the tank is sold, counted from the start
// of the run, and whether it must be full by then.
struct SellCase {
  int incomePurchases;
  double sellAt;  // game seconds
  bool fullTank;
};

// The sell price of a lone level-1 welder is the full-tank value 50 times the fill, at one
// decimal; each Income level adds 0.05 to the multiplier of every payment.
TEST_F(DriverTest, SellPaysThePriceTimesTheIncomeMultiplierAndEmptiesTheBoiler) {
  const SellCase cases[] = {{0, 13.8, true}, {1, 13.8, true}, {1, 3.3, false}};
  for (const SellCase& c : cases) {
    SCOPED_TRACE("Income purchases " + std::to_string(c.incomePurchases) + ", sold at " + std::to_string(c.sellAt));
    std::string script = "{\"call\": \"AddMoney\"}\n{\"frames\": 1}\n";
    for (int i = 0; i < c.incomePurchases; ++i) script += "{\"click\": \"Income\"}\n" + Advance(0.25);
    const double fundedAt = 1.0 / 60 + 0.25 * c.incomePurchases;
    script += Advance(2.4 - fundedAt);
    for (int i = 0; i < 12; ++i) script += "{\"frames\": 1}\n{\"dump\": \"step" + std::to_string(i) + "\"}\n";
    script += Advance(c.sellAt - 2.6) +
              "{\"dump\": \"ready\"}\n{\"click\": \"Sell\"}\n{\"dump\": \"clicked\"}\n"
              "{\"frames\": 1}\n{\"dump\": \"landed\"}\n" +
              Advance(0.3) + "{\"click\": \"Sell\"}\n{\"frames\": 1}\n{\"dump\": \"again\"}\n" + Advance(2.5) +
              "{\"dump\": \"refilling\"}\n";
    const RunResult r = Run(RulesTuning() + "--headless", script);
    ASSERT_EQ(r.code, 0) << r.err;
    auto d = ByLabel(r);

    // The button becomes available at the first frame the tank holds a quarter.
    int firstSellable = -1;
    for (int i = 0; i < 12 && firstSellable < 0; ++i) {
      if (d["step" + std::to_string(i)]["upgrades"]["Sell"]["available"] == true) firstSellable = i;
    }
    ASSERT_GT(firstSellable, 0) << "the quarter mark lies inside the stepped frames";
    EXPECT_GE(d["step" + std::to_string(firstSellable)]["boiler"]["fillPercent"].get<double>(), 0.25);
    EXPECT_LT(d["step" + std::to_string(firstSellable - 1)]["boiler"]["fillPercent"].get<double>(), 0.25);

    const Json& ready = d["ready"];
    const float fill = ready["boiler"]["fillPercent"].get<float>();
    if (c.fullTank) {
      EXPECT_EQ(fill, 1.0f);
    }
    const float price = RoundedToOneDecimal(50.0f * fill);
    const float multiplier = 1.0f + 0.05f * static_cast<float>(c.incomePurchases);
    const float pay = RoundedToOneDecimal(price * multiplier);
    EXPECT_EQ(ready["upgrades"]["Sell"]["available"], true);
    EXPECT_EQ(ready["upgrades"]["Sell"]["moneyText"], std::to_string(static_cast<int>(price)) + "<sprite=0>");
    EXPECT_EQ(ready["upgrades"]["Income"]["level"], c.incomePurchases);

    const Json& clicked = d["clicked"];
    EXPECT_EQ(clicked["boiler"]["state"], "Emptying");
    EXPECT_EQ(clicked["boiler"]["fillPercent"], 0);
    EXPECT_EQ(clicked["upgrades"]["Sell"]["available"], false) << "an empty tank cannot be sold";
    EXPECT_EQ(Balance(clicked), Balance(ready)) << "the payment lands at the next frame";
    Json newSounds(clicked["sounds"].begin() + static_cast<long>(ready["sounds"].size()), clicked["sounds"].end());
    EXPECT_EQ(newSounds, Json::parse(R"(["OnMoneyIncrement", "OnUpgradeSelected"])"));
    const Json& indicators = clicked["indicators"];
    const std::string text = "+" + FloatText(pay) + "<sprite=0>";
    EXPECT_NE(std::find(indicators.begin(), indicators.end(), text), indicators.end()) << text << " in " << indicators;

    const Json& landed = d["landed"];
    EXPECT_NEAR(Balance(landed), Balance(ready) + pay, 1e-4);
    EXPECT_EQ(landed["store"]["MONEY"], landed["money"]["balance"]);
    EXPECT_EQ(landed["store"]["Sell"], 1);
    EXPECT_EQ(landed["upgrades"]["Sell"]["cost"], 0) << "selling costs nothing at any level";

    const Json& again = d["again"];
    EXPECT_EQ(Balance(again), Balance(landed)) << "a tank that is emptying cannot be sold again";
    EXPECT_EQ(again["store"]["Sell"], 1);
    for (const char* sound : {"OnMoneyIncrement", "OnUpgradeSelected"}) {
      EXPECT_EQ(std::count(again["sounds"].begin(), again["sounds"].end(), sound),
                std::count(landed["sounds"].begin(), landed["sounds"].end(), sound))
          << sound;
    }

    const Json& refilling = d["refilling"];
    EXPECT_EQ(refilling["boiler"]["state"], "Filling");
    EXPECT_GT(refilling["boiler"]["fillPercent"].get<double>(), 0);
    EXPECT_EQ(std::find(refilling["indicators"].begin(), refilling["indicators"].end(), text),
              refilling["indicators"].end())
        << "the floating text has gone";
  }
}

TEST_F(DriverTest, ScreenFollowsTheFlowAndARefusedPurchaseChangesNothing) {
  const RunResult r = Run(RulesTuning() + "--headless", R"(
{"frames": 1}
{"expect": {"state": "OnStart", "ui.startPanel": false, "ui.mainPanel": true, "ui.inputPanel": true, "ui.winPanel": false, "ui.losePanel": false, "ui.levelText": "1", "ui.swipeTutorial": false, "ui.panelY": -500}}
{"frames": 19}
{"dump": "sliding"}
{"frames": 37}
{"expect": {"time": 0.95, "ui.swipeTutorial": false}}
{"frames": 3}
{"expect": {"time": 1, "ui.panelY": 220}}
{"dump": "poor"}
# With no money nothing is bought.
{"click": "AddWelder"}
{"click": "AddRoute"}
{"click": "Income"}
{"click": "Sell"}
{"dump": "refused"}
{"frames": 1}
{"dump": "next"}
{"frames": 2}
{"expect": {"time": 1.05, "ui.swipeTutorial": true}}
{"call": "AddMoney"}
{"frames": 1}
# Two clicks in one frame buy once.
{"click": "AddWelder"}
{"click": "AddWelder"}
{"frames": 1}
{"expect": {"money.balance": 700, "store.AddWelder": 1, "upgrades.AddWelder.levelText": "2/10"}}
{"frames": 232}
{"expect": {"time": 4.95, "ui.swipeTutorial": true}}
{"frames": 6}
{"expect": {"time": 5.05, "ui.swipeTutorial": false}}
{"call": "WinGame"}
{"expect": {"state": "OnWin", "ui.winPanel": true, "ui.mainPanel": false, "ui.inputPanel": false, "ui.losePanel": false, "ui.startPanel": false, "analytics.1.event": "completed"}}
)");
  ASSERT_EQ(r.code, 0) << r.err;
  auto d = ByLabel(r);

  const float sliding = d["sliding"]["ui"]["panelY"].get<float>();
  EXPECT_GT(sliding, -500.0f) << "the panel slides in";
  EXPECT_LT(sliding, 220.0f) << "and does not jump";

  Json poor = d["poor"], refused = d["refused"];
  ASSERT_EQ(Balance(poor), 0);
  poor.erase("label");
  refused.erase("label");
  EXPECT_EQ(refused, poor) << "a purchase without the money changes nothing, and is silent";
  Json next = d["next"];
  // The water, kept once a second as the tank fills, is no purchase's doing.
  next["store"].erase("WATER");
  poor["store"].erase("WATER");
  for (const char* member : {"money", "store", "routes", "sounds", "haptics"}) {
    EXPECT_EQ(next[member], poor[member]) << member << " after the frame the purchase would have landed";
  }
  EXPECT_EQ(WelderLevels(next), WelderLevels(poor));
  for (const char* type : {"AddWelder", "AddRoute", "Income", "Sell"}) {
    EXPECT_EQ(next["upgrades"][type]["level"], 0) << type;
    EXPECT_EQ(next["upgrades"][type]["available"], false) << type;
  }
}

}  // namespace

namespace {

// A purchase stores its level at once and its cost a frame later: a quit in between must
// neither lose money nor give the upgrade away.
TEST_F(DriverTest, MoneyStillOnItsWayWhenTheGameQuitsIsSaved) {
  const RunResult r = Run(RulesTuning() + "--headless --save-dir " + Path("save"),
                          "{\"frames\": 1}\n"
                          "{\"call\": \"AddMoney\"}\n"
                          "{\"frames\": 1}\n"
                          "{\"click\": \"Income\"}\n"
                          "{\"restart\": true}\n"
                          "{\"frames\": 1}\n"
                          "{\"expect\": {\"store.Income\": 1, \"store.MONEY\": 700, \"money.balance\": 700}}\n");
  EXPECT_EQ(r.code, 0) << r.err;
}

// Spends on their way count against the balance: with 400 in the bank, Add Route (301) and
// More Income (300) bought in one frame, by two fingers or two clicks, buy only the first,
// and the balance is never stored below 0.
TEST_F(DriverTest, TwoPurchasesInOneFrameNeverOverdrawTheBalance) {
  const std::string toFourHundred =
      "{\"call\": \"AddMoney\"}\n{\"frames\": 2}\n"
      "{\"click\": \"AddWelder\"}\n{\"frames\": 13}\n{\"click\": \"AddRoute\"}\n{\"frames\": 13}\n"
      "{\"expect\": {\"money.balance\": 400, \"upgrades.AddRoute.cost\": 301, \"upgrades.Income.cost\": 300}}\n";
  // The centres of Add Route and More Income on the default 540 x 960 screen: the third and
  // fifth of the five fixed slots, 108 pixels apart round the middle.
  const std::string fingers =
      "{\"touch\": [{\"x\": 270, \"y\": 850, \"phase\": \"Began\"}, {\"x\": 486, \"y\": 850, \"phase\": \"Began\"}]}\n"
      "{\"touch\": [{\"x\": 270, \"y\": 850, \"phase\": \"Ended\"}, {\"x\": 486, \"y\": 850, \"phase\": \"Ended\"}]}\n";
  const std::string clicks = "{\"click\": \"AddRoute\"}\n{\"click\": \"Income\"}\n";
  for (const std::string& both : {fingers, clicks}) {
    SCOPED_TRACE(both);
    const RunResult r = Run(RulesTuning() + "--headless --save-dir " + Path("save-" + std::to_string(both.size())),
                            toFourHundred + both + "{\"frames\": 3}\n{\"dump\": \"after\"}\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const Json after = r.dumps().back();
    EXPECT_EQ(after["store"]["AddRoute"], 2) << "the first purchase goes through";
    EXPECT_EQ(after["store"]["Income"], 0) << "the second finds the first one's cost on its way";
    EXPECT_EQ(after["store"]["MONEY"], 99);
    EXPECT_EQ(after["money"]["balance"], 99);
  }
}

// The first purchase's cost on its way already counts for every button: none that the rest of
// the balance cannot pay stays available for the rest of the frame.
TEST_F(DriverTest, APurchaseMakesEveryButtonItLeavesUnaffordableUnavailableAtOnce) {
  const RunResult r = Run(RulesTuning() + "--headless",
                          "{\"call\": \"AddMoney\"}\n{\"frames\": 2}\n"
                          "{\"click\": \"AddWelder\"}\n{\"frames\": 13}\n{\"click\": \"AddRoute\"}\n{\"frames\": 13}\n"
                          "{\"expect\": {\"upgrades.Income.available\": true}}\n"
                          "{\"click\": \"AddRoute\"}\n"
                          "{\"expect\": {\"money.balance\": 400, \"upgrades.Income.available\": false}}\n");
  EXPECT_EQ(r.code, 0) << r.err;
}

// Before the weld system's first report of a run (it rebuilds the layout on the first frame)
// the buttons cannot know whether a merge would succeed or a route has room: a press then is
// refused, whatever the button looks like, and the same press a frame later goes through.
TEST_F(DriverTest, APurchaseBeforeTheWeldSystemFirstReportsIsRefused) {
  std::string fullRoute = "{\"call\": \"AddMoney100M\"}\n{\"frames\": 2}\n";
  for (int i = 0; i < 9; ++i) fullRoute += "{\"click\": \"AddWelder\"}\n{\"frames\": 13}\n";
  const RunResult r = Run(RulesTuning() + "--headless --save-dir " + Path("save"),
                          fullRoute +
                              "{\"expect\": {\"upgrades.AddWelder.level\": 9, \"ui.mergeButton\": true}}\n"
                              "{\"restart\": true}\n"
                              "{\"click\": \"Merge\"}\n{\"click\": \"AddWelder\"}\n{\"frames\": 2}\n"
                              "{\"dump\": \"early\"}\n"
                              "{\"click\": \"Merge\"}\n{\"frames\": 2}\n"
                              "{\"dump\": \"later\"}\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto dumps = r.dumps();
  ASSERT_EQ(dumps.size(), 2u);
  const Json& early = dumps[0];
  EXPECT_EQ(early["store"]["Merge"], 0) << "nothing merged, nothing paid";
  EXPECT_EQ(early["store"]["AddWelder"], 9) << "the one route is full";
  EXPECT_EQ(early["store"]["WeldSystemSaveData"], R"({"routeCount":1,"welderCounts":[10,0,0,0,0]})");
  const Json& later = dumps[1];
  EXPECT_EQ(later["store"]["Merge"], 1);
  EXPECT_EQ(later["store"]["WeldSystemSaveData"], R"({"routeCount":1,"welderCounts":[7,1,0,0,0]})");
  // Floats near 1e8 are 8 apart.
  EXPECT_NEAR(later["store"]["MONEY"].get<double>(), early["store"]["MONEY"].get<double>() - 300, 8.0);
}

}  // namespace
