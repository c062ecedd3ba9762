/*
 * Checks how the welding save record is loaded from a key-value store, changed and written back,
 * down to the exact JSON text and the number of writes. A typical test seeds text under the key,
 * calls InitWeldSystemSaveData, and then looks at the record, the store and the warnings in the
 * log. CountingStore wraps a memory store and counts what comes in through the store interface,
 * while seeding goes round the counter, so the counts show only what the record wrote. The load
 * call is not handed a store, so the fixture has to build the engine with the counting one first.
 */
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/EngineOptions.h"
#include "engine/core/Log.h"
#include "engine/store/MemoryStore.h"
#include "game/data/WeldSystemDataSO.h"
#include "game/weld/WeldSystemSaveData.h"
#include "tests/support/GameFixture.h"

namespace {

const std::string kKey = WeldSystemSaveData::kStoreKey;
// Takes the original when a load cannot read it or has to alter it; further originals go under
// this name with -2, -3 and so on.
const std::string kBackup = WeldSystemSaveData::kDamagedKey;

// A memory store that counts the writes to each key.
class CountingStore final : public engine::KeyValueStore {
 public:
  bool HasKey(const std::string& key) const override { return inner_.HasKey(key); }
  std::int32_t GetInt(const std::string& key, std::int32_t fallback) const override {
    return inner_.GetInt(key, fallback);
  }
  float GetFloat(const std::string& key, float fallback) const override { return inner_.GetFloat(key, fallback); }
  std::string GetString(const std::string& key, const std::string& fallback) const override {
    return inner_.GetString(key, fallback);
  }
  // The comma runs the count before the write, so a write of an unchanged value counts too.
  void SetInt(const std::string& key, std::int32_t value) override { Count(key), inner_.SetInt(key, value); }
  void SetFloat(const std::string& key, float value) override { Count(key), inner_.SetFloat(key, value); }
  void SetString(const std::string& key, const std::string& value) override {
    Count(key), inner_.SetString(key, value);
  }
  void DeleteKey(const std::string& key) override { Count(key), inner_.DeleteKey(key); }
  std::map<std::string, engine::StoredValue> Entries() const override { return inner_.Entries(); }

  int Writes(const std::string& key) const { return writes_.contains(key) ? writes_.at(key) : 0; }
  // Puts a value in place without counting it, as a store left by an earlier run.
  void Seed(const std::string& key, const std::string& value) { inner_.SetString(key, value); }
  void SeedInt(const std::string& key, std::int32_t value) { inner_.SetInt(key, value); }

 private:
  void Count(const std::string& key) { ++writes_[key]; }
  engine::MemoryStore inner_;
  std::map<std::string, int> writes_;
};

class WeldSaveTest : public GameTest {
 protected:
  // Replaces GameTest::SetUp without calling it, because the store has to be in the options before
  // the engine is built. The test keeps its own shared handle to the store, since the options are
  // moved into the engine.
  void SetUp() override {
    store_ = std::make_shared<CountingStore>();
    engine::EngineOptions options;
    options.echoLog = false;
    options.store = store_;
    engine_ = std::make_unique<engine::Engine>(std::move(options));
  }

  // A new engine and an empty store, for each case of a table.
  void Restart() {
    // Ends the old engine first; inside SetUp, make_unique would build the new one while the old
    // one still lived.
    engine_.reset();
    SetUp();
  }
  CountingStore& store() { return *store_; }
  std::string Stored(const std::string& key = kKey) { return store_->GetString(key, "<absent>"); }
  std::vector<std::string> Lines(engine::LogLevel level) {
    std::vector<std::string> lines;
    for (const auto& line : engine().log().Lines()) {
      if (line.level == level) lines.push_back(line.text);
    }
    return lines;
  }
  std::vector<std::string> Warnings() { return Lines(engine::LogLevel::Warning); }

  std::shared_ptr<CountingStore> store_;
};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(WeldSaveTest, FirstRunWritesTheFreshRecordAtOnce) {
  const WeldSystemSaveData record = WeldSystemSaveData::InitWeldSystemSaveData(5);

  EXPECT_EQ(Stored(), R"({"routeCount":0,"welderCounts":[0,0,0,0,0]})");
  EXPECT_EQ(store().Writes(kKey), 1);
  EXPECT_EQ(record, WeldSystemSaveData(5, 0));
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(WeldSaveTest, FreshRecordTakesItsLengthFromTheTuning) {
  WeldSystemDataSO tuning;
  // One count per merge level: 3 here gives three zeros, and the default tuning below gives five.
  tuning.maxMergeLevel = 3;
  EXPECT_EQ(WeldSystemSaveData(tuning, 2).ToJson(), R"({"routeCount":2,"welderCounts":[0,0,0]})");
  EXPECT_EQ(WeldSystemSaveData(WeldSystemDataSO{}, 0).welderCounts.size(), 5u);
}

// The stored text is written by hand into a kept buffer: it is the JSON library's compact
// text of the same record, whatever the buffer held before and whatever the numbers are.
TEST(WeldSaveTextTest, WrittenTextIsTheCompactJsonOfTheRecord) {
  // The rows cover an empty list, signs and both ends of the 32-bit range. The smallest value has
  // no positive counterpart in 32 bits, so negating it before writing its digits would overflow.
  const std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> records = {
      {0, {}},
      {1, {1, 0, 0, 0, 0}},
      {-7, {-1, 12, 0}},
      {std::numeric_limits<std::int32_t>::max(), {std::numeric_limits<std::int32_t>::min(), 2147483647}},
      {3, {0}},
  };
  std::string buffer(200, 'x');  // longer than any text below
  for (const auto& [routes, counts] : records) {
    WeldSystemSaveData record;
    record.routeCount = routes;
    record.welderCounts = counts;
    const nlohmann::ordered_json json{{"routeCount", routes}, {"welderCounts", counts}};
    // The last record's text is shorter than the one before it, so leftovers of an earlier case
    // would show as well.
    record.WriteJson(buffer);
    EXPECT_EQ(buffer, json.dump());
    EXPECT_EQ(record.ToJson(), json.dump());
  }
}

TEST_F(WeldSaveTest, FirstRunSequenceWritesOncePerChange) {
  WeldSystemSaveData record = WeldSystemSaveData::InitWeldSystemSaveData(5);

  record.AddWelderInfoToSaveData(1);
  EXPECT_EQ(Stored(), R"({"routeCount":0,"welderCounts":[1,0,0,0,0]})");
  EXPECT_EQ(store().Writes(kKey), 2);

  record.IncreaseRouteCountOnSaveData();
  EXPECT_EQ(Stored(), R"({"routeCount":1,"welderCounts":[1,0,0,0,0]})");
  EXPECT_EQ(store().Writes(kKey), 3);
}

TEST_F(WeldSaveTest, MergeOfThreeIntoOneWritesFourTimes) {
  store().Seed(kKey, R"({"routeCount":2,"welderCounts":[3,0,0,0,12]})");
  WeldSystemSaveData record = WeldSystemSaveData::InitWeldSystemSaveData(5);
  // Loading a good record writes nothing, so the 4 at the end are the three removals and the one
  // addition.
  ASSERT_EQ(store().Writes(kKey), 0);

  // Takes level 1 from 3 down to 0, and the addition takes level 2 from 0 to 1; the 12 at level 5
  // has to stay.
  for (int i = 0; i < 3; ++i) record.RemoveWelderInfoFromSaveData(1);
  record.AddWelderInfoToSaveData(2);

  EXPECT_EQ(Stored(), R"({"routeCount":2,"welderCounts":[0,1,0,0,12]})");
  EXPECT_EQ(store().Writes(kKey), 4);
}

TEST_F(WeldSaveTest, RemovalOnAnEmptyLevelStaysAtZeroAndIsStillWritten) {
  WeldSystemSaveData record = WeldSystemSaveData::InitWeldSystemSaveData(5);
  // Level 3 has no welders, so the count stays at 0 instead of going to -1. The record is still
  // stored again: one write for the fresh record and one for this.
  record.RemoveWelderInfoFromSaveData(3);

  EXPECT_EQ(record.welderCounts[2], 0);
  EXPECT_EQ(Stored(), R"({"routeCount":0,"welderCounts":[0,0,0,0,0]})");
  EXPECT_EQ(store().Writes(kKey), 2);
}

TEST_F(WeldSaveTest, LevelWithoutAnEntryChangesAndWritesNothing) {
  WeldSystemSaveData record = WeldSystemSaveData::InitWeldSystemSaveData(5);
  // Five counts make levels 1 to 5 valid; these are just below, just above and negative.
  for (int level : {0, 6, -1}) {
    record.AddWelderInfoToSaveData(level);
    record.RemoveWelderInfoFromSaveData(level);
  }

  EXPECT_EQ(record, WeldSystemSaveData(5, 0));
  EXPECT_EQ(store().Writes(kKey), 1);
  // Three levels with an addition and a removal each give six warnings, in call order; index 2 is
  // the addition at level 6.
  ASSERT_EQ(Warnings().size(), 6u);
  EXPECT_TRUE(Contains(Warnings()[2], "merge level 6")) << Warnings()[2];
}

TEST_F(WeldSaveTest, StoredLayoutIsLoadedWithoutAnyWrite) {
  const std::string text = R"({"routeCount":3,"welderCounts":[4,1,0,0,2]})";
  store().Seed(kKey, text);

  const WeldSystemSaveData record = WeldSystemSaveData::InitWeldSystemSaveData(5);

  EXPECT_EQ(record.routeCount, 3);
  EXPECT_EQ(record.welderCounts, (std::vector<std::int32_t>{4, 1, 0, 0, 2}));
  // Compares addresses: the accessor has to give the record's own list, not a copy.
  EXPECT_EQ(&record.GetActiveWeldLevelCountsDataList(), &record.welderCounts);
  EXPECT_EQ(record.ToJson(), text);
  EXPECT_EQ(store().Writes(kKey), 0);
  EXPECT_FALSE(store().HasKey(kBackup));
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(WeldSaveTest, EmptyStoredStringKeepsTheFreshRecord) {
  store().Seed(kKey, "");
  const WeldSystemSaveData record = WeldSystemSaveData::InitWeldSystemSaveData(5);

  EXPECT_EQ(record, WeldSystemSaveData(5, 0));
  EXPECT_EQ(store().Writes(kKey), 0);
  EXPECT_FALSE(store().HasKey(kBackup));
}

// Text that cannot be read as a record: a fresh record, written at once, the original kept
// under the backup key, and one warning naming the key, the fault and the backup.
TEST_F(WeldSaveTest, UnreadableTextGivesAFreshRecordAndKeepsTheOriginal) {
  struct Case {
    std::string text;
    std::string fault;
  };
  // The rows go from broken syntax through wrong shape and types to range. A whole number written
  // as 2.0 is refused too. 4294967296 is 2 to the power 32 and would become 0 if cut to 32 bits,
  // and 2147483648 is one above the largest value, so both have to be checked before they are
  // narrowed.
  const std::vector<Case> cases = {
      {R"({"routeCount":1,"welderCounts":[1,0)", "is not valid JSON"},
      {R"({"routeCount":1,"welderCounts":[1,0,0,0,2e999]})", "is not valid JSON"},  // found by fuzzing
      {"  ", "is not valid JSON"},
      {R"([1,[1,0,0,0,0]])", "is not a JSON object (found array)"},
      {R"({"welderCounts":[1,0,0,0,0]})", R"(lacks the member "routeCount")"},
      {R"({"routeCount":1})", R"(lacks the member "welderCounts")"},
      {R"({"routeCount":"1","welderCounts":[1,0,0,0,0]})",
       R"("routeCount" of the wrong type (expected a 32-bit integer, found string))"},
      {R"({"routeCount":1.5,"welderCounts":[1,0,0,0,0]})", "found the number 1.5"},
      {R"({"routeCount":1,"welderCounts":{"0":1}})",
       R"("welderCounts" of the wrong type (expected an array of integers, found object))"},
      {R"({"routeCount":1,"welderCounts":[1,null,0,0,0]})",
       R"("welderCounts"[1] of the wrong type (expected a 32-bit integer, found null))"},
      {R"({"routeCount":1,"welderCounts":[1,2.0,0,0,0]})", "found the number 2.0"},
      {R"({"routeCount":4294967296,"welderCounts":[1,0,0,0,0]})", "outside the 32-bit range"},
      {R"({"routeCount":1,"welderCounts":[2147483648]})", "outside the 32-bit range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Backups and warnings add up within one engine and store; without a restart the second case
    // would find its text under the -2 name and count two warnings.
    Restart();
    store().Seed(kKey, c.text);

    const WeldSystemSaveData record = WeldSystemSaveData::InitWeldSystemSaveData(5);

    EXPECT_EQ(record, WeldSystemSaveData(5, 0));
    EXPECT_EQ(Stored(), R"({"routeCount":0,"welderCounts":[0,0,0,0,0]})");
    EXPECT_EQ(store().Writes(kKey), 1);
    EXPECT_EQ(Stored(kBackup), c.text);
    ASSERT_EQ(Warnings().size(), 1u);
    const std::string warning = Warnings()[0];
    EXPECT_TRUE(Contains(warning, "\"" + kKey + "\"")) << warning;
    EXPECT_TRUE(Contains(warning, c.fault)) << warning;
    // The quotes are part of the search, so a name with -2 after it would not match.
    EXPECT_TRUE(Contains(warning, "\"" + kBackup + "\"")) << warning;
  }
}

TEST_F(WeldSaveTest, NumberUnderTheKeyIsKeptInItsOwnKind) {
  store().SeedInt(kKey, 7);
  const WeldSystemSaveData record = WeldSystemSaveData::InitWeldSystemSaveData(5);

  EXPECT_EQ(record, WeldSystemSaveData(5, 0));
  // The original is an integer, so its backup has to be one as well; -1 would mean that no integer
  // was kept there.
  EXPECT_EQ(store().GetInt(kBackup, -1), 7);
  EXPECT_EQ(Stored(), R"({"routeCount":0,"welderCounts":[0,0,0,0,0]})");
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_TRUE(Contains(Warnings()[0], "holds an integer")) << Warnings()[0];
}

TEST_F(WeldSaveTest, EarlierBackupsAreNeverOverwritten) {
  store().Seed(kBackup, "first");
  store().Seed(kKey, "second");
  // The backup name is taken, so "second" moves to -2. The load also puts a fresh record under the
  // key, which the next seed replaces before "third" goes to -3.
  WeldSystemSaveData::InitWeldSystemSaveData(5);
  store().Seed(kKey, "third");
  WeldSystemSaveData::InitWeldSystemSaveData(5);

  EXPECT_EQ(Stored(kBackup), "first");
  EXPECT_EQ(Stored(kBackup + "-2"), "second");
  EXPECT_EQ(Stored(kBackup + "-3"), "third");
  ASSERT_EQ(Warnings().size(), 2u);
  EXPECT_TRUE(Contains(Warnings()[1], "\"" + kBackup + "-3\"")) << Warnings()[1];
}

// A readable record with odd values is repaired in memory; nothing is written until the
// next change, and the original stays under the key.
// A readable record is used at once and written back only with the next change; a value it
// had to change (not a list it pads or keeps long) keeps the original under the backup key.
TEST_F(WeldSaveTest, ReadableRecordIsRepairedWithoutAWrite) {
  struct Case {
    std::string text;
    std::int32_t routeCount;
    std::vector<std::int32_t> counts;
    std::string warning;  // empty: no warning
    bool backup;
  };
  // A short list is padded with zeros to 5 entries, and a list of 7 stays whole but brings a
  // warning. A negative count becomes 0, and routeCount is held within 0 to 1000: -3 gives 0 and
  // 2147483647 gives 1000. The last row swaps the two members, which has to make no difference.
  const std::vector<Case> cases = {
      {R"({"routeCount":2,"welderCounts":[3,1]})", 2, {3, 1, 0, 0, 0}, "", false},
      {R"({"routeCount":2,"welderCounts":[]})", 2, {0, 0, 0, 0, 0}, "", false},
      {R"({"routeCount":2,"welderCounts":[1,0,0,0,0,0,3]})", 2, {1, 0, 0, 0, 0, 0, 3},
       "has 7 welder counts for 5 merge levels", false},
      {R"({"routeCount":2,"welderCounts":[1,-4,0,0,0]})", 2, {1, 0, 0, 0, 0}, "negative count for merge level 2 (-4)",
       true},
      {R"({"routeCount":-3,"welderCounts":[1,0,0,0,0]})", 0, {1, 0, 0, 0, 0},
       R"("routeCount" -3, outside 0 to 1000; it reads as 0)", true},
      {R"({"routeCount":2147483647,"welderCounts":[1,0,0,0,0]})", 1000, {1, 0, 0, 0, 0},
       R"("routeCount" 2147483647, outside 0 to 1000; it reads as 1000)", true},
      {R"({"welderCounts":[1,0,0,0,0],"routeCount":2})", 2, {1, 0, 0, 0, 0}, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Restart();
    store().Seed(kKey, c.text);

    const WeldSystemSaveData record = WeldSystemSaveData::InitWeldSystemSaveData(5);

    EXPECT_EQ(record.routeCount, c.routeCount);
    EXPECT_EQ(record.welderCounts, c.counts);
    // Writes are counted per key, so a backup made by this load does not show here.
    EXPECT_EQ(store().Writes(kKey), 0);
    EXPECT_EQ(Stored(), c.text);
    EXPECT_EQ(store().HasKey(kBackup), c.backup);
    if (c.backup) {
      EXPECT_EQ(store().GetString(kBackup, ""), c.text);
    }
    if (c.warning.empty()) {
      EXPECT_TRUE(Warnings().empty());
    } else {
      ASSERT_EQ(Warnings().size(), 1u);
      EXPECT_TRUE(Contains(Warnings()[0], "\"" + kKey + "\"")) << Warnings()[0];
      EXPECT_TRUE(Contains(Warnings()[0], c.warning)) << Warnings()[0];
      EXPECT_EQ(Contains(Warnings()[0], kBackup), c.backup) << Warnings()[0];
    }
  }
}

TEST_F(WeldSaveTest, PaddedListTakesChangesAtTheNewLevels) {
  store().Seed(kKey, R"({"routeCount":1,"welderCounts":[2]})");
  WeldSystemSaveData record = WeldSystemSaveData::InitWeldSystemSaveData(5);
  // Level 5 exists only through the padding, and this one write stores the padded list whole: [2]
  // becomes [2,0,0,0,1].
  record.AddWelderInfoToSaveData(5);

  EXPECT_EQ(Stored(), R"({"routeCount":1,"welderCounts":[2,0,0,0,1]})");
  EXPECT_EQ(store().Writes(kKey), 1);
}

TEST_F(WeldSaveTest, LongListIsWrittenBackAsStored) {
  // The 9 at level 6 lies beyond the 5 levels asked for and has to survive the rewrite.
  store().Seed(kKey, R"({"routeCount":1,"welderCounts":[0,0,0,0,0,9]})");
  WeldSystemSaveData record = WeldSystemSaveData::InitWeldSystemSaveData(5);
  record.AddWelderInfoToSaveData(1);

  EXPECT_EQ(Stored(), R"({"routeCount":1,"welderCounts":[1,0,0,0,0,9]})");
}

TEST_F(WeldSaveTest, UnknownMemberIsIgnoredAndTheOriginalKept) {
  const std::string text = R"({"routeCount":2,"welderCounts":[1,0,0,0,0],"speed":3})";
  store().Seed(kKey, text);
  const WeldSystemSaveData record = WeldSystemSaveData::InitWeldSystemSaveData(5);

  // The text that the next change would write has no "speed" in it, so the backup is what
  // preserves that member.
  EXPECT_EQ(record.ToJson(), R"({"routeCount":2,"welderCounts":[1,0,0,0,0]})");
  EXPECT_EQ(store().Writes(kKey), 0);
  EXPECT_EQ(Stored(kBackup), text);
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_TRUE(Contains(Warnings()[0], R"(unknown member "speed")")) << Warnings()[0];
}

// An unknown member and a value to repair in one record: one backup, named by both warnings.
TEST_F(WeldSaveTest, OneRecordWithSeveralFaultsIsKeptOnce) {
  const std::string text = R"({"routeCount":-1,"welderCounts":[1,0,0,0,0],"speed":3})";
  store().Seed(kKey, text);
  const WeldSystemSaveData record = WeldSystemSaveData::InitWeldSystemSaveData(5);

  EXPECT_EQ(record.routeCount, 0);
  EXPECT_EQ(Stored(kBackup), text);
  // A second backup of the same text would have landed under this name.
  EXPECT_FALSE(store().HasKey(kBackup + "-2"));
  ASSERT_EQ(Warnings().size(), 2u);
  for (const std::string& warning : Warnings()) EXPECT_TRUE(Contains(warning, kBackup)) << warning;
}

}  // namespace
