#pragma once
// A store that keeps the disk as it stands after every write reaching it (one per set
// outside a batch, one per batch): each entry of `disk` is the state a crash right after that
// write would leave.
#include <map>
#include <string>
#include <vector>

#include "engine/store/MemoryStore.h"

class JournalStore final : public engine::KeyValueStore {
 public:
  using State = std::map<std::string, engine::StoredValue>;

  bool HasKey(const std::string& key) const override { return live_.HasKey(key); }
  std::int32_t GetInt(const std::string& key, std::int32_t fallback) const override {
    return live_.GetInt(key, fallback);
  }
  float GetFloat(const std::string& key, float fallback) const override { return live_.GetFloat(key, fallback); }
  std::string GetString(const std::string& key, const std::string& fallback) const override {
    return live_.GetString(key, fallback);
  }
  void SetInt(const std::string& key, std::int32_t value) override { Write([&] { live_.SetInt(key, value); }); }
  void SetFloat(const std::string& key, float value) override { Write([&] { live_.SetFloat(key, value); }); }
  void SetString(const std::string& key, const std::string& value) override {
    Write([&] { live_.SetString(key, value); });
  }
  void DeleteKey(const std::string& key) override { Write([&] { live_.DeleteKey(key); }); }
  State Entries() const override { return live_.Entries(); }
  void BeginBatch() override { ++depth_; }
  void EndBatch() override {
    if (--depth_ == 0) disk.push_back(live_.Entries());
  }

  // The disk after each write that reached it.
  std::vector<State> disk;

 private:
  template <class Change>
  void Write(Change change) {
    change();
    if (depth_ == 0) disk.push_back(live_.Entries());
  }

  engine::MemoryStore live_;
  int depth_ = 0;
};
