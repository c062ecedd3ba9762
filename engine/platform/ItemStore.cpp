/*
 * Keeps every value twice: in memory_, which answers all reads, and as encoded text in the slots,
 * which are read only while the constructor runs. A setter changes memory first, then passes the
 * text to Write, which queues it during a batch or hands it to WriteNow. EndBatch puts a journal
 * in front of a batch of several writes, and FinishJournal replays one that was left over. Once
 * Lose has cleared keeping_, memory goes on changing but the slots are left alone.
 */
#include "engine/platform/ItemStore.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/text/FloatText.h"

namespace engine {
namespace {

std::string FloatItem(float value) {
  if (std::isnan(value)) return "f:nan";
  return "f:" + ShortestText(value);
}

std::optional<float> ReadFloat(const std::string& text) {
  if (text == "nan") return std::numeric_limits<float>::quiet_NaN();
  if (text == "inf") return std::numeric_limits<float>::infinity();
  if (text == "-inf") return -std::numeric_limits<float>::infinity();
  double value = 0.0;
  if (!ParseDecimal(text, value)) return std::nullopt;
  const auto f = static_cast<float>(value);
  // Reading back must give the very same text, so a second spelling of a float that ShortestText
  // would not produce is refused.
  if (std::isinf(f) || ShortestText(f) != text) return std::nullopt;  // not written by us
  return f;
}

// Only the spelling std::to_string writes: no sign but '-', no leading zeros, no "-0".
std::optional<std::int32_t> ReadInt(const std::string& text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "12x" stops before the end, "2147483648" is out of range, and "007" reads as 7, whose text "7"
  // differs; all three are refused.
  if (error != std::errc() || end != text.data() + text.size() || std::to_string(value) != text) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::string ItemStore::Encode(const StoredValue& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) return "i:" + std::to_string(*i);
  if (const auto* f = std::get_if<float>(&value)) return FloatItem(*f);
  return "s:" + std::get<std::string>(value);
}

std::optional<StoredValue> ItemStore::Decode(const std::string& text) {
  // Two characters are enough: "s:" is the empty string, while "i:" passes here and fails in
  // ReadInt.
  if (text.size() < 2 || text[1] != ':') return std::nullopt;
  const std::string body = text.substr(2);
  switch (text[0]) {
    case 'i':
      if (auto i = ReadInt(body)) return StoredValue(*i);
      return std::nullopt;
    case 'f':
      if (auto f = ReadFloat(body)) return StoredValue(*f);
      return std::nullopt;
    case 's':
      return StoredValue(body);
    default:
      return std::nullopt;
  }
}

ItemStore::ItemStore(std::unique_ptr<ItemSlots> slots) : slots_(std::move(slots)) {
  if (!slots_ || !slots_->available()) {
    keeping_ = false;
    lostReason_ = "this browser keeps no storage for the page";
    return;
  }
  // Must come before the items are read, so that memory_ is filled with the finished batch and not
  // with half of it.
  FinishJournal();
  const std::string prefix = kPrefix;
  for (const std::string& name : slots_->Names()) {
    // The journal's own name starts with "bw:" and not "bw.", so it is never taken for a stored
    // key.
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const auto text = slots_->Get(name);
    const auto value = text ? Decode(*text) : std::nullopt;
    const std::string key = name.substr(prefix.size());
    if (!value) {
      Log::Warning("Store: the item of '" + key + "' cannot be read; it is left out");
      continue;
    }
    // Filling memory_ directly, not through the store's own setters, avoids writing each item back
    // while loading.
    if (const auto* i = std::get_if<std::int32_t>(&*value)) memory_.SetInt(key, *i);
    if (const auto* f = std::get_if<float>(&*value)) memory_.SetFloat(key, *f);
    if (const auto* s = std::get_if<std::string>(&*value)) memory_.SetString(key, *s);
  }
}

void ItemStore::FinishJournal() {
  const auto journal = slots_->Get(kJournal);
  if (!journal) return;
  // With exceptions off, broken text gives a discarded value that is not an array, so it ends in
  // the warning below.
  const nlohmann::ordered_json writes = nlohmann::ordered_json::parse(*journal, nullptr, false);
  bool whole = writes.is_array();
  for (const auto& w : whole ? writes : nlohmann::ordered_json::array()) {
    if (!w.is_array() || w.size() != 2 || !w[0].is_string() || !(w[1].is_string() || w[1].is_null())) whole = false;
  }
  // The entire journal is checked before the first write, so a malformed entry cannot leave part
  // of a batch applied.
  if (!whole) {
    Log::Warning(std::string("Store: the unfinished batch in '") + kJournal + "' cannot be read; it is dropped");
  } else {
    for (const auto& w : writes) {
      // Each entry holds the final text or a removal, so repeating one that was already written
      // before the cut changes nothing.
      WriteNow(w[0].get<std::string>(),
               w[1].is_null() ? std::nullopt : std::optional<std::string>(w[1].get<std::string>()));
    }
  }
  if (keeping_) slots_->Remove(kJournal);
}

void ItemStore::OnLost(std::function<void(const std::string&)> handler) {
  onLost_ = std::move(handler);
  if (!keeping_ && onLost_) onLost_(lostReason_);
}

void ItemStore::Lose(const std::string& why) {
  if (!keeping_) return;
  // Cleared before the handler runs, so a set made from inside it reaches memory only and cannot
  // report a second loss.
  keeping_ = false;
  lostReason_ = why;
  Log::Warning("Store: " + why + "; progress from now on is not kept");
  if (onLost_) onLost_(why);
}

void ItemStore::WriteNow(const std::string& key, const std::optional<std::string>& text) {
  if (!keeping_) return;
  const std::string name = kPrefix + key;
  if (!text) {
    slots_->Remove(name);
  } else if (!slots_->Set(name, *text)) {
    Lose("the browser refused to store '" + key + "' (storage full)");
  }
}

void ItemStore::Write(const std::string& key, std::optional<std::string> text) {
  if (batchDepth_ > 0) {
    pending_.emplace_back(key, std::move(text));
  } else {
    WriteNow(key, text);
  }
}

void ItemStore::EndBatch() {
  // Only the outermost end writes: at depth 2 the first call just lowers it to 1. An end without a
  // begin returns before the count can go negative.
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  auto writes = std::exchange(pending_, {});
  if (writes.empty() || !keeping_) return;
  // A single write has no half-done state between items, so it needs no journal.
  if (writes.size() == 1) {
    WriteNow(writes[0].first, writes[0].second);
    return;
  }
  nlohmann::ordered_json journal = nlohmann::ordered_json::array();
  // Setting "a" to 5 and deleting "b" gives [["a","i:5"],["b",null]]. Writes stay in call order,
  // so the last one to a key wins.
  for (const auto& [key, text] : writes) journal.push_back({key, text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json()});
  // Nothing but the journal has been touched yet, so a refusal here leaves the stored items as
  // they were before the batch.
  if (!slots_->Set(kJournal, journal.dump())) {
    Lose("the browser refused to store a batch of changes (storage full)");
    return;
  }
  for (const auto& [key, text] : writes) WriteNow(key, text);
  // If an item was refused midway the journal stays, and the next open tries the batch again.
  if (keeping_) slots_->Remove(kJournal);
}

void ItemStore::SetInt(const std::string& key, std::int32_t value) {
  memory_.SetInt(key, value);
  Write(key, Encode(value));
}

void ItemStore::SetFloat(const std::string& key, float value) {
  memory_.SetFloat(key, value);
  Write(key, Encode(value));
}

void ItemStore::SetString(const std::string& key, const std::string& value) {
  memory_.SetString(key, value);
  Write(key, Encode(value));
}

void ItemStore::DeleteKey(const std::string& key) {
  memory_.DeleteKey(key);
  // No text means removal, which a batch's journal records as null.
  Write(key, std::nullopt);
}

}  // namespace engine
