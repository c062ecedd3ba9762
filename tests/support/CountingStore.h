#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/store/MemoryStore.h"

// A store in memory that counts the sets of each key, for tests of how often the game writes.
class CountingStore final : public engine::KeyValueStore {
 public:
  bool HasKey(const std::string& key) const override { return memory_.HasKey(key); }
  std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0) const override {
    return memory_.GetInt(key, fallback);
  }
  float GetFloat(const std::string& key, float fallback = 0.0f) const override {
    return memory_.GetFloat(key, fallback);
  }
  std::string GetString(const std::string& key, const std::string& fallback = "") const override {
    return memory_.GetString(key, fallback);
  }
  void SetInt(const std::string& key, std::int32_t value) override {
    ++writes_[key];
    memory_.SetInt(key, value);
  }
  void SetFloat(const std::string& key, float value) override {
    ++writes_[key];
    memory_.SetFloat(key, value);
  }
  void SetString(const std::string& key, const std::string& value) override {
    ++writes_[key];
    memory_.SetString(key, value);
  }
  void DeleteKey(const std::string& key) override {
    ++writes_[key];
    memory_.DeleteKey(key);
  }
  std::map<std::string, engine::StoredValue> Entries() const override { return memory_.Entries(); }

  // How many times the key was set or deleted.
  int writes(const std::string& key) const {
    const auto it = writes_.find(key);
    return it == writes_.end() ? 0 : it->second;
  }

 private:
  engine::MemoryStore memory_;
  std::map<std::string, int> writes_;
};

// A quiet headless engine on a counting store, as the engine fixture makes its own.
inline std::unique_ptr<engine::Engine> EngineOnStore(std::shared_ptr<CountingStore> store) {
  engine::EngineOptions options;
  options.echoLog = false;
  options.store = std::move(store);
  return std::make_unique<engine::Engine>(std::move(options));
}
