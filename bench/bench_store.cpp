// Cost of one write-through set on the SQLite save store (each is its own WAL transaction), and of
// a purchase's batch of three.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/platform/SaveDirectory.h"
#include "engine/platform/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

// A store in a fresh temp directory, removed afterwards.
class TempStore {
 public:
  TempStore() {
    std::string pattern = (fs::temp_directory_path() / "boilerworks-bench-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in the string's own buffer; dir_ is set only on
    // success, so the destructor can take an empty dir_ as nothing to delete.
    if (mkdtemp(pattern.data())) dir_ = pattern;
    std::string error;
    store_ = engine::SqliteStore::Open((fs::path(dir_) / engine::kStoreFileName).string(), error);
  }
  ~TempStore() {
    // Members outlive the destructor's body, so the store is reset by hand to let go of its file
    // before the folder is deleted.
    store_.reset();
    std::error_code ignored;
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
  }
  // Open hands back the base type, so the dynamic type tells whether SQLite is really behind it.
  bool persistent() const { return dynamic_cast<engine::SqliteStore*>(store_.get()) != nullptr; }
  engine::KeyValueStore& store() { return *store_; }

 private:
  std::string dir_;
  std::unique_ptr<engine::KeyValueStore> store_;
};

// The keys a save keeps: a handful, each set over and over.
constexpr int kKeys = 16;

// Cycles through the keys: 3 and 19 both give "key3".
std::string Key(std::int64_t i) { return "key" + std::to_string(i % kKeys); }

template <typename Set>
void RunSets(benchmark::State& state, Set set) {
  // Opened ahead of the loop, so setup and removal stay out of the timing; building the key is
  // timed.
  TempStore temp;
  if (!temp.persistent()) {
    state.SkipWithError("the store fell back to memory");
    return;
  }
  std::int64_t i = 0;
  for (auto _ : state) {
    set(temp.store(), Key(i), i);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_SqliteSetInt(benchmark::State& state) {
  // The value grows with i, so a key's value changes on each return: "key3" gets 3, then 19.
  RunSets(state, [](engine::KeyValueStore& s, const std::string& key, std::int64_t i) {
    s.SetInt(key, static_cast<std::int32_t>(i));
  });
}

void BM_SqliteSetFloat(benchmark::State& state) {
  RunSets(state, [](engine::KeyValueStore& s, const std::string& key, std::int64_t i) {
    s.SetFloat(key, static_cast<float>(i) * 0.5f);
  });
}

void BM_SqliteSetString(benchmark::State& state) {
  // Built once, outside the timing; from the 17th iteration a key is set to the text it already
  // holds.
  const std::string text(static_cast<std::size_t>(state.range(0)), 'w');
  RunSets(state, [&text](engine::KeyValueStore& s, const std::string& key, std::int64_t) { s.SetString(key, text); });
}

// A purchase as the game writes it: its cost, its level and the layout, one batch.
void BM_SqlitePurchaseBatch(benchmark::State& state) {
  const std::string layout = R"({"routeCount":3,"welderCounts":[4,2,1,0,0]})";
  RunSets(state, [&layout](engine::KeyValueStore& s, const std::string&, std::int64_t i) {
    engine::StoreBatch batch(s);
    s.SetFloat("MONEY", static_cast<float>(i) * 0.5f);
    s.SetInt("AddWelder", static_cast<std::int32_t>(i));
    s.SetString("WeldSystemSaveData", layout);
  });
}

}  // namespace

BENCHMARK(BM_SqlitePurchaseBatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteSetInt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteSetFloat)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteSetString)->Arg(16)->Arg(1024)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
