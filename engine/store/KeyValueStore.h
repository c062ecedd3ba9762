#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

// One stored value: a 32-bit integer, a 32-bit float or a string.
using StoredValue = std::variant<std::int32_t, float, std::string>;

// A persistent store of named integers, floats and strings. Each key holds one value of
// one kind; setting a key with another kind replaces it. A getter asked for a key that is
// absent, or that holds another kind, returns the fallback.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  virtual bool HasKey(const std::string& key) const = 0;
  virtual std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0) const = 0;
  virtual float GetFloat(const std::string& key, float fallback = 0.0f) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;
  virtual void SetInt(const std::string& key, std::int32_t value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;

  // Every key with its value, in key order (for the state dump and tools).
  virtual std::map<std::string, StoredValue> Entries() const = 0;

  // The sets and deletes between BeginBatch and the matching EndBatch are written together,
  // at that EndBatch: a crash keeps all of them or none. Batches nest; only the outermost
  // one writes. Reads see every change at once, batched or not. A store that lives in
  // memory has nothing to write.
  virtual void BeginBatch() {}
  virtual void EndBatch() {}

  // True while changes are held that could not be written: reads see them, the file keeps
  // the last state that was written whole. They are written again, whole, with the next
  // change or the next Flush. A store that lives in memory has none.
  virtual bool HasUnsavedChanges() const { return false; }
  // Tries again to write what is unsaved; true when nothing is left unsaved.
  virtual bool Flush() { return true; }
};

// One game action's writes as one batch, for the life of the object.
class StoreBatch {
 public:
  explicit StoreBatch(KeyValueStore& store) : store_(store) { store_.BeginBatch(); }
  ~StoreBatch() { store_.EndBatch(); }
  StoreBatch(const StoreBatch&) = delete;
  StoreBatch& operator=(const StoreBatch&) = delete;

 private:
  KeyValueStore& store_;
};

}  // namespace engine
