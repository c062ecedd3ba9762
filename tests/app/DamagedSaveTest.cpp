// A save store holding values the game can never reach starts a sound game: each value is
// repaired with a warning naming its key, the original is kept under a backup key, and the
// state can still be written whatever bytes the store holds.
#include <functional>
#include <limits>

#include "engine/platform/SaveDirectory.h"
#include "engine/platform/SqliteStore.h"
#include "tests/support/DriverFixture.h"

namespace {

// One damaged store: `seed` writes the bad value under `key`, and after a start the value found at
// `member` must equal `expected`.
struct DamageCase {
  const char* name;
  std::function<void(engine::KeyValueStore&)> seed;
  const char* key;
  const char* member;  // in the state object after start-up
  Json expected;
};

// Both the quoted key and its backup name must stand in the same warning. The quotes keep LEVEL
// from matching a line about LEVELTEXT.
bool Warned(const Json& state, const std::string& key) {
  for (const Json& line : state["log"]) {
    const std::string text = line["text"];
    if (line["level"] == "Warning" && text.find("\"" + key + "\"") != std::string::npos &&
        text.find(key + ".damaged") != std::string::npos) {
      return true;
    }
  }
  return false;
}

// Walks a dotted path through objects and arrays and gives null when a key or index is absent. For
// "welders.9.level" it takes the member `welders`, then its tenth element, then `level`. The
// pointer points into `state`, so it is valid only as long as that object lives.
const Json* At(const Json& state, const std::string& path) {
  const Json* at = &state;
  std::size_t from = 0;
  while (from <= path.size()) {
    const std::size_t dot = path.find('.', from);
    const std::string part = path.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
    if (at->is_array()) {
      // Under an array the part must be a number, as stoul throws on other text.
      const std::size_t index = std::stoul(part);
      if (index >= at->size()) return nullptr;
      at = &(*at)[index];
    } else {
      if (!at->contains(part)) return nullptr;
      at = &(*at)[part];
    }
    // The last part has no dot after it; stopping here keeps npos + 1, which wraps to 0, from
    // starting the walk again.
    if (dot == std::string::npos) break;
    from = dot + 1;
  }
  return at;
}

TEST_F(DriverTest, StoredValuesOutOfReachAreRepairedNamedAndKept) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The cases cover three kinds of damage. A number out of range goes to the nearest bound, as a
  // level of -3 becomes 0 and water of 25 fills the tank to 1. A usable number of the wrong type
  // keeps its amount, as the integer 700 stays 700. Text or NaN where a number belongs becomes 0,
  // and a layout that cannot be read becomes one route with one welder.
  const DamageCase cases[] = {
      {"money not a number", [=](auto& s) { s.SetFloat("MONEY", nan); }, "MONEY", "money.balance", 0},
      {"money far too large", [](auto& s) { s.SetFloat("MONEY", 1e30f); }, "MONEY", "money.balance", 1e15},
      {"money below zero", [](auto& s) { s.SetFloat("MONEY", -500.0f); }, "MONEY", "money.balance", 0},
      {"money as an integer", [](auto& s) { s.SetInt("MONEY", 700); }, "MONEY", "money.balance", 700},
      {"money as text", [](auto& s) { s.SetString("MONEY", "lots"); }, "MONEY", "money.balance", 0},
      {"a level below zero", [](auto& s) { s.SetInt("AddWelder", -3); }, "AddWelder", "upgrades.AddWelder.level", 0},
      {"a level beyond the button's limit",
       [](auto& s) { s.SetInt("Income", std::numeric_limits<std::int32_t>::max()); }, "Income", "upgrades.Income.level",
       10},
      {"a level as a float", [](auto& s) { s.SetFloat("AddRoute", 2.0f); }, "AddRoute", "upgrades.AddRoute.level", 2},
      {"the level index below zero", [](auto& s) { s.SetInt("LEVEL", -4); }, "LEVEL", "level.actual", 0},
      {"the level number zero", [](auto& s) { s.SetInt("LEVELTEXT", 0); }, "LEVELTEXT", "level.text", 1},
      {"the tutorial count below zero", [](auto& s) { s.SetInt("CurrentTapOnCrackTutorialCount", -1); },
       "CurrentTapOnCrackTutorialCount", "store.CurrentTapOnCrackTutorialCount", 0},
      {"water not a number", [=](auto& s) { s.SetFloat("WATER", nan); }, "WATER", "store.WATER", 0},
      {"water without end", [](auto& s) { s.SetFloat("WATER", std::numeric_limits<float>::infinity()); }, "WATER",
       "store.WATER", 10},
      {"water over the brim", [](auto& s) { s.SetFloat("WATER", 25.0f); }, "WATER", "boiler.fillPercent", 1},
      {"water below empty", [](auto& s) { s.SetFloat("WATER", -2.0f); }, "WATER", "store.WATER", 0},
      {"water as an integer", [](auto& s) { s.SetInt("WATER", 4); }, "WATER", "store.WATER", 4},
      {"water as text", [](auto& s) { s.SetString("WATER", "full"); }, "WATER", "store.WATER", 0},
      {"a layout of two billion routes",
       [](auto& s) { s.SetString("WeldSystemSaveData", R"({"routeCount":2147483647,"welderCounts":[1,0,0,0,0]})"); },
       "WeldSystemSaveData", "store.WeldSystemSaveData", R"({"routeCount":11,"welderCounts":[1,0,0,0,0]})"},
      {"a layout of more routes than the AddRoute button buys",
       [](auto& s) { s.SetString("WeldSystemSaveData", R"({"routeCount":12,"welderCounts":[3,0,0,0,0]})"); },
       "WeldSystemSaveData", "store.WeldSystemSaveData", R"({"routeCount":11,"welderCounts":[3,0,0,0,0]})"},
      {"a layout of two billion welders",
       [](auto& s) { s.SetString("WeldSystemSaveData", R"({"routeCount":1,"welderCounts":[2147483647,0,0,0,0]})"); },
       "WeldSystemSaveData", "welders.9.level", 1},
      {"a layout that is not UTF-8", [](auto& s) { s.SetString("WeldSystemSaveData", "{\"routeCount\":\xff\xfe}"); },
       "WeldSystemSaveData", "store.WeldSystemSaveData", R"({"routeCount":1,"welderCounts":[1,0,0,0,0]})"},
  };
  for (const DamageCase& c : cases) {
    // A failing ASSERT below ends the whole test and not just this case, so the trace names the
    // case it stopped at.
    SCOPED_TRACE(c.name);
    // The case's index in the array names its directory, so no case sees another's store. This
    // needs `c` to be a reference into `cases`, not a copy.
    const std::string dir = Path(std::string("save-") + std::to_string(&c - cases));
    fs::create_directories(dir);
    {
      // The inner block drops this store handle before the driver starts on the same directory.
      std::string error;
      auto store = engine::SqliteStore::Open((fs::path(dir) / engine::kStoreFileName).string(), error);
      ASSERT_NE(store, nullptr) << error;
      c.seed(*store);
    }
    const RunResult r = Run("--headless --frames 2 --dump --save-dir " + dir);
    ASSERT_EQ(r.code, 0) << r.err;
    const Json state = r.dumps().back();
    const Json* value = At(state, c.member);
    ASSERT_NE(value, nullptr) << c.member;
    // Numbers are compared by amount, so an integer 0 and a float 0 both pass.
    if (value->is_number()) {
      // The slack grows with the expected value: 1e-6 for an expected 0, but 1e9 for 1e15, where
      // neighbouring floats are already about 6.7e7 apart.
      EXPECT_NEAR(value->get<double>(), c.expected.get<double>(), 1e-6 * std::max(1.0, c.expected.get<double>()));
    } else {
      // The stored layout is a JSON string holding text, so key order and spacing must match
      // exactly.
      EXPECT_EQ(*value, c.expected);
    }
    // Looked up directly because At would split the backup key at its dot.
    EXPECT_TRUE(state["store"].contains(std::string(c.key) + ".damaged")) << "the original is kept";
    EXPECT_FALSE(state["store"].contains(std::string(c.key) + ".damaged-2")) << "one backup of one original";
    EXPECT_TRUE(Warned(state, c.key)) << state["log"].dump();
  }
}

// Values exactly at their bounds are what a long game reaches (every upgrade at MAX, the
// richest balance): they load as stored, without a repair, a warning or a backup.
TEST_F(DriverTest, StoredValuesAtTheirBoundsLoadUntouched) {
  const std::string dir = Path("save");
  fs::create_directories(dir);
  {
    std::string error;
    auto store = engine::SqliteStore::Open((fs::path(dir) / engine::kStoreFileName).string(), error);
    ASSERT_NE(store, nullptr) << error;
    store->SetInt("Income", 10);
    // Ten bought routes and the one a game starts with make the 11 in the layout below, so the
    // level and the layout agree.
    store->SetInt("AddRoute", 10);
    // The same amount that the oversized balance in the test above is cut down to.
    store->SetFloat("MONEY", 1e15f);
    store->SetInt("LEVELTEXT", 1000000);
    store->SetString("WeldSystemSaveData", R"({"routeCount":11,"welderCounts":[0,0,0,0,1]})");
  }
  const RunResult r = Run("--headless --frames 2 --dump --save-dir " + dir);
  ASSERT_EQ(r.code, 0) << r.err;
  const Json state = r.dumps().back();
  // Asks for an empty log, which is stricter than no warnings: a line of any level fails the test.
  EXPECT_EQ(state["log"], Json::array()) << state["log"].dump();
  // Searches every key for the suffix, so a backup of a value this test did not seed is caught as
  // well.
  for (const auto& [key, value] : state["store"].items()) EXPECT_EQ(key.find(".damaged"), std::string::npos) << key;
  EXPECT_EQ(state["upgrades"]["Income"]["level"], 10);
  EXPECT_EQ(state["upgrades"]["AddRoute"]["level"], 10);
  // Counts the routes in the running scene, while the next check reads the layout text in the
  // store.
  EXPECT_EQ(state["routes"].size(), 11u);
  EXPECT_EQ(state["store"]["WeldSystemSaveData"], R"({"routeCount":11,"welderCounts":[0,0,0,0,1]})");
  EXPECT_EQ(state["level"]["text"], 1000000);
}

}  // namespace
