#include "engine/platform/ItemStore.h"

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

using engine::ItemStore;

// Items in a map shared with the test. It can refuse every write from the Nth on (a full
// storage), and it records the whole map after every write, so a test can open a store on
// the items as they stood after any write, as if the page had been killed there.
struct Place {
  std::map<std::string, std::string> items;
  bool available = true;
  int refuseFrom = -1;  // the write (counted from 0) from which writes are refused
  int writes = 0;
  std::vector<std::map<std::string, std::string>> after;  // the items after each write
};

class FakeSlots : public engine::ItemSlots {
 public:
  explicit FakeSlots(Place& place) : place_(place) {}
  bool available() const override { return place_.available; }
  std::vector<std::string> Names() const override {
    std::vector<std::string> names;
    for (const auto& [name, text] : place_.items) names.push_back(name);
    return names;
  }
  std::optional<std::string> Get(const std::string& name) const override {
    const auto it = place_.items.find(name);
    if (it == place_.items.end()) return std::nullopt;
    return it->second;
  }
  bool Set(const std::string& name, const std::string& text) override {
    if (place_.refuseFrom >= 0 && place_.writes >= place_.refuseFrom) return false;
    ++place_.writes;
    place_.items[name] = text;
    place_.after.push_back(place_.items);
    return true;
  }
  void Remove(const std::string& name) override {
    ++place_.writes;
    place_.items.erase(name);
    place_.after.push_back(place_.items);
  }

 private:
  Place& place_;
};

std::unique_ptr<ItemStore> Open(Place& place) { return std::make_unique<ItemStore>(std::make_unique<FakeSlots>(place)); }

class ItemStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log_.SetEcho(false);
    engine::Log::SetCurrent(&log_);
  }
  void TearDown() override { engine::Log::SetCurrent(nullptr); }
  bool Warned(const std::string& part) const {
    for (const auto& line : log_.Lines()) {
      if (line.level == engine::LogLevel::Warning && line.text.find(part) != std::string::npos) return true;
    }
    return false;
  }
  engine::Log log_;
};

TEST_F(ItemStoreTest, EveryKindSurvivesAReopenExactly) {
  Place place;
  {
    auto store = Open(place);
    store->SetInt("level", -2147483647 - 1);
    store->SetFloat("MONEY", 1234.5f);
    store->SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    store->SetFloat("odd", std::numeric_limits<float>::quiet_NaN());
    store->SetFloat("big", -std::numeric_limits<float>::infinity());
    store->SetString("layout", "{\"routeCount\":2}\nwith: colons");
    store->SetString("empty", "");
    store->SetInt("gone", 5);
    store->DeleteKey("gone");
  }
  EXPECT_EQ(place.items.at("bw.MONEY"), "f:1234.5");
  auto again = Open(place);
  EXPECT_EQ(again->GetInt("level"), -2147483647 - 1);
  EXPECT_EQ(again->GetFloat("MONEY"), 1234.5f);
  EXPECT_EQ(again->GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_TRUE(std::isnan(again->GetFloat("odd")));
  EXPECT_EQ(again->GetFloat("big"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(again->GetString("layout"), "{\"routeCount\":2}\nwith: colons");
  EXPECT_TRUE(again->HasKey("empty"));
  EXPECT_FALSE(again->HasKey("gone"));
  EXPECT_TRUE(again->keeping());
}

// Items of other pages are not ours; items of ours that do not read are left out, named.
TEST_F(ItemStoreTest, UnreadableItemsAreLeftOutWithAWarning) {
  Place place;
  place.items = {{"other", "i:1"},         {"bw.ok", "i:7"},       {"bw.noKind", "7"},
                 {"bw.badInt", "i:07"},     {"bw.wide", "i:2147483648"}, {"bw.badFloat", "f:1.0"},
                 {"bw.word", "f:abc"},      {"bw.kind", "x:1"},     {"bw.text", "s:"}};
  auto store = Open(place);
  const auto entries = store->Entries();
  EXPECT_EQ(entries.size(), 2u);
  EXPECT_EQ(store->GetInt("ok"), 7);
  EXPECT_TRUE(store->HasKey("text"));
  for (const char* key : {"noKind", "badInt", "wide", "badFloat", "word", "kind"}) {
    EXPECT_TRUE(Warned(std::string("'") + key + "'")) << key;
  }
  EXPECT_FALSE(Warned("'other'"));
}

// A kill after any single write of a batch leaves, on reopening, all of the batch or none.
TEST_F(ItemStoreTest, ABatchIsKeptWholeAcrossAKillAtAnyWrite) {
  Place place;
  {
    auto store = Open(place);
    store->SetFloat("MONEY", 100.0f);
    store->SetInt("AddRoute", 1);
    place.after.clear();
    engine::StoreBatch batch(*store);
    store->SetFloat("MONEY", 50.0f);
    store->SetInt("AddRoute", 2);
    store->DeleteKey("gone");
    store->SetString("layout", "two routes");
  }
  ASSERT_GE(place.after.size(), 5u);  // the journal, four items, the journal's removal
  EXPECT_FALSE(place.items.contains(ItemStore::kJournal));
  for (std::size_t i = 0; i < place.after.size(); ++i) {
    Place cut;
    cut.items = place.after[i];
    auto store = Open(cut);
    const bool none = store->GetFloat("MONEY") == 100.0f && store->GetInt("AddRoute") == 1 && !store->HasKey("layout");
    const bool all = store->GetFloat("MONEY") == 50.0f && store->GetInt("AddRoute") == 2 &&
                     store->GetString("layout") == "two routes";
    EXPECT_TRUE(all) << "killed after write " << i << (none ? " lost the batch" : " kept part of it");
    EXPECT_FALSE(cut.items.contains(ItemStore::kJournal)) << "after write " << i;
  }
}

TEST_F(ItemStoreTest, AJournalThatDoesNotReadIsDroppedWithAWarning) {
  Place place;
  place.items = {{"bw.a", "i:1"}, {ItemStore::kJournal, "[[\"a\", 3]]"}};
  auto store = Open(place);
  EXPECT_EQ(store->GetInt("a"), 1);
  EXPECT_TRUE(Warned("bw:batch"));
  EXPECT_FALSE(place.items.contains(ItemStore::kJournal));
}

// A full storage or none at all: the game plays on in memory, told once.
TEST_F(ItemStoreTest, WithoutStorageTheStorePlaysOnInMemoryAndSaysSoOnce) {
  struct Case {
    const char* name;
    bool available;
    int refuseFrom;
  } cases[] = {{"unavailable", false, -1}, {"full at the second write", true, 1}};
  for (const Case& c : cases) {
    Place place;
    place.available = c.available;
    place.refuseFrom = c.refuseFrom;
    auto store = Open(place);
    std::vector<std::string> told;
    store->OnLost([&](const std::string& why) { told.push_back(why); });
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    {
      engine::StoreBatch batch(*store);
      store->SetInt("c", 3);
      store->SetInt("d", 4);
    }
    EXPECT_EQ(store->GetInt("b"), 2) << c.name;
    EXPECT_EQ(store->GetInt("d"), 4) << c.name;
    EXPECT_FALSE(store->keeping()) << c.name;
    EXPECT_EQ(told.size(), 1u) << c.name;
    EXPECT_EQ(place.items.size(), c.available ? 1u : 0u) << c.name;  // only "a" got through
  }
}

}  // namespace
