#pragma once
#include <map>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace engine {

// A store that lives in memory only: for tests, headless runs without a save directory, and
// as the fallback when no save file can be kept.
class MemoryStore final : public KeyValueStore {
 public:
  MemoryStore() = default;
  explicit MemoryStore(std::map<std::string, StoredValue> entries) : entries_(std::move(entries)) {}

  bool HasKey(const std::string& key) const override;
  std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0) const override;
  float GetFloat(const std::string& key, float fallback = 0.0f) const override;
  std::string GetString(const std::string& key, const std::string& fallback = "") const override;
  void SetInt(const std::string& key, std::int32_t value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  std::map<std::string, StoredValue> Entries() const override { return entries_; }
  // The value of the key, null when it is absent; valid until the key next changes.
  const StoredValue* Find(const std::string& key) const;

 private:
  template <typename T>
  T Get(const std::string& key, const T& fallback) const;

  std::map<std::string, StoredValue> entries_;
};

}  // namespace engine
