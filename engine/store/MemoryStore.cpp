/*
 * Holds the values in one ordered map; the typed getters share a lookup that gives the fallback
 * both for an absent key and for a value of another kind.
 */
#include "engine/store/MemoryStore.h"

namespace engine {

template <typename T>
T MemoryStore::Get(const std::string& key, const T& fallback) const {
  const StoredValue* found = Find(key);
  // The kind must match exactly, with no conversion: after SetInt with 3, GetFloat returns its
  // fallback, not 3.0.
  const T* value = found ? std::get_if<T>(found) : nullptr;
  return value ? *value : fallback;
}

const StoredValue* MemoryStore::Find(const std::string& key) const {
  const auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

bool MemoryStore::HasKey(const std::string& key) const { return entries_.contains(key); }

std::int32_t MemoryStore::GetInt(const std::string& key, std::int32_t fallback) const {
  return Get<std::int32_t>(key, fallback);
}

float MemoryStore::GetFloat(const std::string& key, float fallback) const { return Get<float>(key, fallback); }

std::string MemoryStore::GetString(const std::string& key, const std::string& fallback) const {
  return Get<std::string>(key, fallback);
}

// Indexing adds an absent key, and the assignment replaces a value of another kind along with its
// kind.
void MemoryStore::SetInt(const std::string& key, std::int32_t value) { entries_[key] = value; }
void MemoryStore::SetFloat(const std::string& key, float value) { entries_[key] = value; }
void MemoryStore::SetString(const std::string& key, const std::string& value) { entries_[key] = value; }
void MemoryStore::DeleteKey(const std::string& key) { entries_.erase(key); }

}  // namespace engine
