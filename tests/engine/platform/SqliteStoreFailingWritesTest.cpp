// Writes that fail for a while (a full disk, freed later): memory and the file never tear
// apart. The file keeps the last state written whole, the changes wait in memory, and the
// first write that works writes them all at once.
#include <sqlite3.h>

#include <map>
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/SaveDirectory.h"
#include "engine/platform/SqliteStore.h"
#include "tests/support/FailingVfs.h"
#include "tests/support/StoreTestSupport.h"

namespace {

using engine::LogLevel;
using engine::StoredValue;
using ::testing::HasSubstr;
using Entries = std::map<std::string, StoredValue>;

class FailingWritesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }

  // The file as another program reads it now, through the system's own VFS.
  Entries OnDisk() const {
    sqlite3* db = nullptr;
    Entries entries;
    if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, "unix") != SQLITE_OK) {
      ADD_FAILURE() << "cannot read " << path_;
      sqlite3_close(db);
      return entries;
    }
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, kind, value FROM entries", -1, &rows, nullptr);
    while (sqlite3_step(rows) == SQLITE_ROW) {
      const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
      const std::string kind = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
      if (kind == "int") entries[key] = static_cast<std::int32_t>(sqlite3_column_int(rows, 2));
      if (kind == "float") entries[key] = static_cast<float>(sqlite3_column_double(rows, 2));
      if (kind == "string") entries[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 2)));
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return entries;
  }

  storetest::TempDir dir_;
  storetest::LogCapture log_;
  storetest::FailingVfs disk_;
  std::string path_ = dir_.File(engine::kStoreFileName);
  std::string error_;
};

// A purchase: its cost, its level and what it builds, in one batch.
void Buy(engine::KeyValueStore& store, int level, float money, int routes) {
  engine::StoreBatch batch(store);
  store.SetFloat("MONEY", money);
  store.SetInt("AddRoute", level);
  store.SetString("layout", std::to_string(routes) + " routes");
}

TEST_F(FailingWritesTest, ABatchThatFailsStaysPendingWholeAndIsWrittenWithTheNextWrite) {
  auto store = engine::SqliteStore::Open(path_, error_);
  ASSERT_NE(store, nullptr) << error_;
  Buy(*store, 1, 800.0f, 2);
  const Entries first = OnDisk();
  ASSERT_EQ(first, store->Entries());
  EXPECT_FALSE(store->HasUnsavedChanges());

  disk_.failing = true;
  Buy(*store, 2, 500.0f, 3);
  EXPECT_TRUE(store->HasUnsavedChanges());
  EXPECT_EQ(OnDisk(), first) << "a failed batch left part of itself";
  // A reward while the disk is full: the balance alone must not reach the file without the
  // purchases it paid for.
  store->SetFloat("MONEY", 520.0f);
  store->DeleteKey("tutorial");
  Buy(*store, 3, 100.0f, 4);
  EXPECT_EQ(OnDisk(), first);
  EXPECT_EQ(store->GetInt("AddRoute"), 3) << "the game plays on in memory";
  ASSERT_EQ(log_.Lines(LogLevel::Error).size(), 1u) << "one error for a failing disk, not one per write";
  EXPECT_THAT(log_.Lines(LogLevel::Error)[0], HasSubstr(path_));
  EXPECT_THAT(log_.Lines(LogLevel::Error)[0], HasSubstr("full"));

  disk_.failing = false;
  store->SetFloat("MONEY", 130.0f);  // the next write carries everything held
  EXPECT_FALSE(store->HasUnsavedChanges());
  EXPECT_EQ(OnDisk(), store->Entries());
  EXPECT_EQ(std::get<std::int32_t>(OnDisk().at("AddRoute")), 3);
  ASSERT_EQ(log_.Lines(LogLevel::Info).size(), 1u);
  EXPECT_THAT(log_.Lines(LogLevel::Info)[0], HasSubstr("writes again"));
}

TEST_F(FailingWritesTest, FlushWritesWhatIsHeldAndClosingKeepsTheLastWholeStateWhenItCannot) {
  {
    auto store = engine::SqliteStore::Open(path_, error_);
    ASSERT_NE(store, nullptr) << error_;
    Buy(*store, 1, 800.0f, 2);
    disk_.failing = true;
    Buy(*store, 2, 500.0f, 3);
    EXPECT_FALSE(store->Flush());
    disk_.failing = false;
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(OnDisk(), store->Entries());
    disk_.failing = true;
    Buy(*store, 3, 100.0f, 4);
  }  // closed while the disk is full
  disk_.failing = false;
  EXPECT_THAT(log_.Lines(LogLevel::Error).back(), HasSubstr("could not write"));
  auto again = engine::SqliteStore::Open(path_, error_);
  ASSERT_NE(again, nullptr) << error_;
  EXPECT_EQ(again->GetInt("AddRoute"), 2);
  EXPECT_EQ(again->GetFloat("MONEY"), 500.0f);
  EXPECT_EQ(again->GetString("layout"), "3 routes");
}

// A store that opens but cannot write is refused at once, before a run of play is lost.
TEST_F(FailingWritesTest, AStoreThatCannotWriteIsRefusedAtOpen) {
  {
    auto store = engine::SqliteStore::Open(path_, error_);
    ASSERT_NE(store, nullptr) << error_;
    store->SetInt("coins", 7);
  }
  const std::string before = storetest::ReadFile(path_);
  disk_.failing = true;
  EXPECT_EQ(engine::SqliteStore::Open(path_, error_), nullptr);
  EXPECT_THAT(error_, HasSubstr(path_ + " could not be opened (a write failed: "));
  disk_.failing = false;
  EXPECT_TRUE(storetest::ReadFile(path_) == before);
  auto store = engine::SqliteStore::Open(path_, error_);
  ASSERT_NE(store, nullptr) << error_;
  EXPECT_EQ(store->GetInt("coins"), 7);
}

}  // namespace
