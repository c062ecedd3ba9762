#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"

namespace engine {

// A flat place of named text items that keeps each write at once, as a browser's
// localStorage does. Writing may be refused (storage full, or turned off).
class ItemSlots {
 public:
  virtual ~ItemSlots() = default;
  // False when the place cannot be used at all (a private window, storage turned off).
  virtual bool available() const = 0;
  virtual std::vector<std::string> Names() const = 0;
  virtual std::optional<std::string> Get(const std::string& name) const = 0;
  // False when the write was refused; the item then keeps its old text.
  virtual bool Set(const std::string& name, const std::string& text) = 0;
  virtual void Remove(const std::string& name) = 0;
};

// The save store on a place of text items. Each stored key is the item "bw." + key holding
// "i:" and the integer, "f:" and the float's shortest text ("nan", "inf" and "-inf" too),
// or "s:" and the string; every set or delete outside a batch is written before the call
// returns. A batch is written at its end as one journal item "bw:batch" (a JSON array of
// [key, item text or null]) first, then item by item, then the journal goes; opening a
// store with a journal left by a cut-off write finishes it, so a batch is kept whole.
// Every item is read at open; getters never touch the place.
//
// When the place is unavailable at open, or refuses a write, the store goes on in memory
// (reads see every change) and stops writing: `keeping()` turns false and the callback
// given to `OnLost` is called once, with why. An item that cannot be read (a prefix other
// than the three, a number that does not read back) is left out with a warning naming it.
class ItemStore final : public KeyValueStore {
 public:
  static constexpr const char* kPrefix = "bw.";
  static constexpr const char* kJournal = "bw:batch";

  explicit ItemStore(std::unique_ptr<ItemSlots> slots);

  bool keeping() const { return keeping_; }
  const std::string& lostReason() const { return lostReason_; }
  // Called once when the store stops keeping (at once when it already has).
  void OnLost(std::function<void(const std::string& why)> handler);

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
  void SetInt(const std::string& key, std::int32_t value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  std::map<std::string, StoredValue> Entries() const override { return memory_.Entries(); }
  void BeginBatch() override { ++batchDepth_; }
  void EndBatch() override;

  // The item text of a value, and back (none when the text is not one).
  static std::string Encode(const StoredValue& value);
  static std::optional<StoredValue> Decode(const std::string& text);

 private:
  void Write(const std::string& key, std::optional<std::string> text);
  void WriteNow(const std::string& key, const std::optional<std::string>& text);
  void FinishJournal();
  void Lose(const std::string& why);

  std::unique_ptr<ItemSlots> slots_;
  MemoryStore memory_;
  int batchDepth_ = 0;
  std::vector<std::pair<std::string, std::optional<std::string>>> pending_;
  bool keeping_ = true;
  std::string lostReason_;
  std::function<void(const std::string&)> onLost_;
};

}  // namespace engine
