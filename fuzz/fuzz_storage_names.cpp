// Any list of storage items, as a browser hands the page its localStorage (names and texts,
// ours under "bw.", a batch journal perhaps, anything else beside them), opens a store
// without a crash, a hang or a sanitizer report: every key it holds comes from an item of
// ours whose text reads back as written, items that are not ours are never touched, and a
// finished journal is gone. The input is the items as NAME=TEXT lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/ItemStore.h"

namespace {

class FuzzSlots final : public engine::ItemSlots {
 public:
  explicit FuzzSlots(std::map<std::string, std::string>* items) : items_(items) {}
  bool available() const override { return true; }
  std::vector<std::string> Names() const override {
    std::vector<std::string> names;
    for (const auto& [name, text] : *items_) names.push_back(name);
    return names;
  }
  std::optional<std::string> Get(const std::string& name) const override {
    const auto it = items_->find(name);
    return it == items_->end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  bool Set(const std::string& name, const std::string& text) override {
    (*items_)[name] = text;
    return true;
  }
  void Remove(const std::string& name) override { items_->erase(name); }

 private:
  std::map<std::string, std::string>* items_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::map<std::string, std::string> items;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string line = text.substr(start, end - start);
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos) items[line.substr(0, equals)] = line.substr(equals + 1);
    start = end + 1;
  }
  std::map<std::string, std::string> others;
  for (const auto& [name, value] : items) {
    if (!name.starts_with(engine::ItemStore::kPrefix) && name != engine::ItemStore::kJournal) others[name] = value;
  }
  engine::ItemStore store(std::make_unique<FuzzSlots>(&items));
  if (!store.keeping()) std::abort();
  if (items.contains(engine::ItemStore::kJournal)) std::abort();  // finished or dropped
  for (const auto& [key, value] : store.Entries()) {
    const auto item = items.find(engine::ItemStore::kPrefix + key);
    if (item == items.end() || engine::ItemStore::Encode(value) != item->second) std::abort();
  }
  for (const auto& [name, value] : others) {
    const auto item = items.find(name);
    if (item == items.end() || item->second != value) std::abort();
  }
  return 0;
}
