// The behaviour every KeyValueStore shares, run against the in-memory store and the SQLite
// store. Each case checks the store as it is and again after the store is closed and reopened
// (a no-op for the memory store), so what is kept on disk is checked with the same cases.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "tests/support/StoreTestSupport.h"
#include "engine/platform/SaveDirectory.h"
#include "engine/platform/SqliteStore.h"
#include "engine/store/MemoryStore.h"

namespace {

using engine::KeyValueStore;
using engine::StoredValue;

// Gives the in-memory store the same interface as SqliteBackend, so that one fixture template
// serves both. The path is ignored, and Reopen keeps the same object, so its values simply stay.
struct MemoryBackend {
  explicit MemoryBackend(const std::string&) {}
  KeyValueStore& store() { return store_; }
  void Reopen() {}
  bool persistent() const { return true; }
  engine::MemoryStore store_;
};

struct SqliteBackend {
  // Members are initialised in the order they are declared, not the order written here. Open reads
  // path_ and writes error_, so both must stay declared above store_.
  explicit SqliteBackend(std::string path) : path_(std::move(path)), store_(engine::SqliteStore::Open(path_, error_)) {}
  KeyValueStore& store() { return *store_; }
  void Reopen() {
    // The old store must be closed first. A plain assignment would run Open before destroying the
    // old store, so the file would be open twice for a moment.
    store_.reset();
    store_ = engine::SqliteStore::Open(path_, error_);
  }
  // False when the file did not open, which would make every case here fail for nothing.
  bool persistent() const { return store_ != nullptr; }
  std::string error_;
  std::string path_;
  std::unique_ptr<KeyValueStore> store_;
};

// Gives each case a fresh directory and a backend on a file inside it. Cases write through store()
// and then hand their checks to NowAndAfterReopen.
template <typename Backend>
class KeyValueStoreTest : public ::testing::Test {
 protected:
  KeyValueStoreTest() : backend_(dir_.File(engine::kStoreFileName)) {}

  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    ASSERT_TRUE(backend_.persistent());
  }
  // Runs after every case, so any logged message fails it even when the values are right. The call
  // to front() is reached only when that check fails, which means the log has an entry.
  void TearDown() override {
    EXPECT_TRUE(backend_.persistent());
    EXPECT_TRUE(log_.All().empty()) << log_.All().front().text;
  }

  KeyValueStore& store() { return backend_.store(); }

  // Runs the check on the open store, then on the store reopened.
  template <typename Check>
  void NowAndAfterReopen(Check check) {
    {
      // The inner block ends this trace before the second check, so a failure there is labelled
      // "reopened" alone.
      SCOPED_TRACE("open");
      check(store());
    }
    // For SQLite this destroys the store, so a reference taken from store() earlier is dangling
    // from here on. Cases that write again afterwards must call store() anew.
    backend_.Reopen();
    ASSERT_TRUE(backend_.persistent());
    SCOPED_TRACE("reopened");
    check(store());
  }

  // The order of these three matters. The log capture exists before the backend opens its file,
  // and since destruction runs in reverse, the store is closed before the directory object goes.
  storetest::TempDir dir_;
  storetest::LogCapture log_;
  Backend backend_;
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
class BackendNames {
 public:
  // GoogleTest calls this for each type in the list and uses the result in the test names, in
  // place of a bare index.
  template <typename T>
  static std::string GetName(int) {
    return std::is_same_v<T, MemoryBackend> ? "MemoryStore" : "SqliteStore";
  }
};
TYPED_TEST_SUITE(KeyValueStoreTest, Backends, BackendNames);

// Compares representations because == takes -0.0f and 0.0f as equal and would let a lost sign
// pass.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TYPED_TEST(KeyValueStoreTest, AbsentKeyGivesTheFallback) {
  this->NowAndAfterReopen([](KeyValueStore& store) {
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_EQ(store.GetInt("coins"), 0);
    EXPECT_EQ(store.GetInt("coins", 7), 7);
    EXPECT_EQ(store.GetFloat("coins"), 0.0f);
    EXPECT_EQ(store.GetFloat("coins", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("coins"), "");
    EXPECT_EQ(store.GetString("coins", "none"), "none");
    // Reading with a fallback must not store it: after all the reads above the store is still
    // empty.
    EXPECT_TRUE(store.Entries().empty());
  });
}

TYPED_TEST(KeyValueStoreTest, ValuesOfEachKindKeepEveryBit) {
  const std::int32_t ints[] = {0, -1, 1, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()};
  const float floats[] = {0.1f,
                          -0.0f,
                          1e-45f,  // the smallest denormal
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  // The explicit length of 10 covers "nul", the zero byte and "inside". Without it the string
  // would end at the zero byte and hold just "nul". The last string looks like a number and must
  // still come back as text.
  const std::string strings[] = {"", "hello", "ünïcödé ✓", std::string("nul\0inside", 10), std::string(100000, 'x'),
                                 "42"};
  KeyValueStore& store = this->store();
  for (std::size_t i = 0; i < std::size(ints); ++i) store.SetInt("int" + std::to_string(i), ints[i]);
  for (std::size_t i = 0; i < std::size(floats); ++i) store.SetFloat("float" + std::to_string(i), floats[i]);
  for (std::size_t i = 0; i < std::size(strings); ++i) store.SetString("string" + std::to_string(i), strings[i]);
  // Kept out of the array because NaN is only required to come back as a NaN, not with the same
  // bits.
  store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());

  this->NowAndAfterReopen([&](KeyValueStore& s) {
    // The fallback 99 is not among the stored values, so a missing key cannot pass for a stored 0.
    for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(s.GetInt("int" + std::to_string(i), 99), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i) {
      const float got = s.GetFloat("float" + std::to_string(i), 99.0f);
      EXPECT_TRUE(SameBits(got, floats[i])) << "case " << i << ": got " << got << ", want " << floats[i];
    }
    for (std::size_t i = 0; i < std::size(strings); ++i) {
      EXPECT_EQ(s.GetString("string" + std::to_string(i), "fallback"), strings[i]) << "case " << i;
    }
    EXPECT_TRUE(std::isnan(s.GetFloat("nan", 99.0f)));
  });
}

TYPED_TEST(KeyValueStoreTest, GetterOfAnotherKindGivesTheFallback) {
  KeyValueStore& store = this->store();
  // All three hold 42 in their own kind, so a getter that converted would return 42 and not its
  // fallback.
  store.SetInt("int", 42);
  store.SetFloat("float", 42.0f);
  store.SetString("string", "42");
  this->NowAndAfterReopen([](KeyValueStore& s) {
    EXPECT_TRUE(s.HasKey("int"));
    EXPECT_TRUE(s.HasKey("float"));
    EXPECT_TRUE(s.HasKey("string"));
    EXPECT_EQ(s.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(s.GetString("int", "fb"), "fb");
    EXPECT_EQ(s.GetInt("float", -1), -1);
    EXPECT_EQ(s.GetString("float", "fb"), "fb");
    EXPECT_EQ(s.GetInt("string", -1), -1);
    EXPECT_EQ(s.GetFloat("string", -1.0f), -1.0f);
  });
}

TYPED_TEST(KeyValueStoreTest, SettingAnotherKindReplacesTheValue) {
  KeyValueStore& store = this->store();
  store.SetInt("key", 5);
  store.SetString("key", "five");
  this->NowAndAfterReopen([](KeyValueStore& s) {
    // The earlier integer must be gone, not hidden behind the string: GetInt gives its fallback,
    // and Entries shows a single value for the key.
    EXPECT_EQ(s.GetInt("key", -1), -1);
    EXPECT_EQ(s.GetString("key"), "five");
    EXPECT_EQ(s.Entries(), (std::map<std::string, StoredValue>{{"key", std::string("five")}}));
  });
  // Fetches the store again, since the reopening above may have replaced the object that the local
  // reference named.
  this->store().SetFloat("key", 2.5f);
  this->NowAndAfterReopen([](KeyValueStore& s) {
    EXPECT_EQ(s.GetString("key", "fb"), "fb");
    EXPECT_EQ(s.Entries(), (std::map<std::string, StoredValue>{{"key", 2.5f}}));
  });
}

TYPED_TEST(KeyValueStoreTest, DeleteKeyRemovesOnlyThatKey) {
  KeyValueStore& store = this->store();
  store.SetInt("gone", 1);
  store.SetInt("kept", 2);
  store.DeleteKey("gone");
  // Deleting an absent key must do nothing, and do it quietly, as TearDown rejects any log
  // message.
  store.DeleteKey("never-set");
  this->NowAndAfterReopen([](KeyValueStore& s) {
    EXPECT_FALSE(s.HasKey("gone"));
    EXPECT_EQ(s.GetInt("gone", -1), -1);
    EXPECT_EQ(s.GetInt("kept"), 2);
  });
  // A deleted key is free for reuse, here with a string where an integer was.
  this->store().SetString("gone", "back");
  this->NowAndAfterReopen([](KeyValueStore& s) { EXPECT_EQ(s.GetString("gone"), "back"); });
}

TYPED_TEST(KeyValueStoreTest, EntriesListsEveryKeyInKeyOrder) {
  KeyValueStore& store = this->store();
  // Set in the order b, c, a and with three different kinds, so the listing cannot simply follow
  // the order of writing.
  store.SetString("b", "two");
  store.SetInt("c", 3);
  store.SetFloat("a", 1.0f);
  this->NowAndAfterReopen([](KeyValueStore& s) {
    const std::map<std::string, StoredValue> expected{{"a", 1.0f}, {"b", std::string("two")}, {"c", 3}};
    EXPECT_EQ(s.Entries(), expected);
  });
}

}  // namespace
