// Player files: the built-in players read back as the rules they stand for, and every fault
// of a file is named with its member.
#include <fstream>

#include <gtest/gtest.h>

#include "app/simulate/PlayerFile.h"
#include "app/simulate/PolicyName.h"
#include "tests/support/DriverFixture.h"

namespace {

// Adds to the driver fixture a way to read rules straight from a JSON text, using the fixture's
// Path for the file.
class PlayerFileTest : public DriverTest {
 protected:
  app::PlayerRules Read(const std::string& text, std::string& error, bool& ok) {
    // The stream is a temporary that closes at the end of this statement, which puts the text on
    // disk before it is read back. A named stream would still be open, perhaps unflushed, during
    // the read. Repeated calls overwrite the same file.
    std::ofstream(Path("player.json")) << text;
    app::PlayerRules rules;
    ok = app::ReadPlayerFile(Path("player.json"), rules, error);
    return rules;
  }
};

TEST_F(PlayerFileTest, EveryBuiltInPlayerIsAFileThatReads) {
  for (std::string_view name : app::kPolicyNames) {
    app::PlayerRules rules;
    std::string error;
    EXPECT_TRUE(app::ReadPlayerFile(app::PlayerFilePath(std::string(name)), rules, error)) << name << ": " << error;
    // The name a file yields must equal the policy name used to find it, so renaming one without
    // the other fails here.
    EXPECT_EQ(rules.name, name);
    EXPECT_FALSE(rules.about.empty()) << name;
  }
  // These figures matter beyond this player: they are what a file that leaves members out falls
  // back on, as the next test shows.
  app::PlayerRules greedy;
  std::string error;
  ASSERT_TRUE(app::ReadPlayerFile(app::PlayerFilePath("greedy"), greedy, error));
  EXPECT_EQ(greedy.decideEveryTurns, 6);
  EXPECT_EQ(greedy.sellAtFill, 0.9f);
  EXPECT_EQ(greedy.tapEveryTurns, 6);
  EXPECT_EQ(greedy.buy, app::BuyRule::Cheapest);
  EXPECT_EQ(greedy.merge, app::MergeRule::WithOthers);
  EXPECT_FALSE(greedy.sessions);
}

TEST_F(PlayerFileTest, AFileGivesOnlyWhatDiffersFromGreedy) {
  std::string error;
  bool ok = false;
  const app::PlayerRules rules =
      Read(R"({"tapEveryTurns": 0, "merge": "never", "sessions": {"playSeconds": 300, "awaySeconds": 900}})", error, ok);
  ASSERT_TRUE(ok) << error;
  // The text gives no name, so it comes from the file player.json without its ending.
  EXPECT_EQ(rules.name, "player");
  EXPECT_EQ(rules.decideEveryTurns, 6);
  // Zero is accepted here and kept, not taken as absent, whereas decideEveryTurns has to be at
  // least 1.
  EXPECT_EQ(rules.tapEveryTurns, 0);
  EXPECT_EQ(rules.merge, app::MergeRule::Never);
  ASSERT_TRUE(rules.sessions);
  EXPECT_EQ(rules.sessions->playSeconds, 300.0);
  EXPECT_EQ(rules.sessions->awaySeconds, 900.0);
  // What run.json records (without the name, which is the file's) reads back as the same rules.
  auto recorded = [](const app::PlayerRules& r) {
    // The two files have different names, player and again, so the name must go or the comparison
    // at the end would fail on that alone.
    auto json = app::PlayerJson(r);
    json.erase("name");
    return json;
  };
  std::ofstream(Path("again.json")) << recorded(rules).dump();
  app::PlayerRules again;
  ASSERT_TRUE(app::ReadPlayerFile(Path("again.json"), again, error)) << error;
  EXPECT_EQ(recorded(again), recorded(rules));
}

// The first two texts fail before any member is looked at. A fault can also name a member the file
// does not give: {"buy": "inOrder"} keeps greedy's merge, WithOthers, which does not go with that
// buying rule, so merge is blamed.
TEST_F(PlayerFileTest, EachFaultNamesTheFileAndTheMember) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"[1]", "is not a JSON object"},
      {"{", "is not a JSON object"},
      {R"({"decideEveryTurns": 0})", "member \"decideEveryTurns\" must be a whole number of turns from 1 to 3600"},
      {R"({"tapEveryTurns": 1.5})", "member \"tapEveryTurns\" must be a whole number of turns from 0 to 3600"},
      {R"({"sellAtFill": 1.2})", "member \"sellAtFill\" must be a fill from 0 to 1"},
      {R"({"buy": "dearest"})", "member \"buy\" must be \"cheapest\" or \"inOrder\""},
      {R"({"upgrades": ["AddWelder", "Merge"]})", "member \"upgrades\" must be a list of AddWelder, AddRoute and Income"},
      {R"({"upgrades": ["Income", "Income"]})", "member \"upgrades\" must be a list of AddWelder, AddRoute and Income"},
      {R"({"merge": "sometimes"})", "member \"merge\" must be \"never\", \"withOthers\" or \"atOnce\""},
      {R"({"buy": "inOrder"})", "member \"merge\" must be \"never\" or \"atOnce\" with \"buy\": \"inOrder\""},
      {R"({"sessions": {"playSeconds": 0, "awaySeconds": 10}})", "member \"sessions\" must be {\"playSeconds\": above 0"},
      {R"({"tapRate": 3})", "member \"tapRate\" is not one of a player's"},
  };
  for (const auto& c : cases) {
    std::string error;
    // Starts as true so that the false expected below can only come from the read.
    bool ok = true;
    Read(c.text, error, ok);
    EXPECT_FALSE(ok) << c.text;
    EXPECT_NE(error.find("the player file '" + Path("player.json") + "'"), std::string::npos) << error;
    // A search, not an equality, so a case may hold just the start of a message, as the sessions
    // one does.
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << ": " << error;
  }
  app::PlayerRules rules;
  std::string error;
  EXPECT_FALSE(app::ReadPlayerFile(Path("missing.json"), rules, error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

}  // namespace
