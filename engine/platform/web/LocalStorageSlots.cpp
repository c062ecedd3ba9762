/*
 * Keeps named strings in the browser's localStorage through small JavaScript functions, which a
 * C++ class wraps as ItemSlots. Text comes back from JavaScript as a UTF-8 block made with
 * _malloc, which the C++ side copies and then frees. Exceptions thrown by storage are caught in
 * JavaScript and become 0, a null pointer or a shorter list.
 */
#include "engine/platform/web/LocalStorageSlots.h"

#include <cstdlib>

#include <emscripten.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Each call guards its access: reading window.localStorage itself throws where storage is
// turned off.
EM_JS(int, js_storage_available, (), {
  try {
    const s = window.localStorage;
    const probe = "bw:probe";
    // Tries a real write, because storage that can be reached may still refuse to store.
    s.setItem(probe, "1");
    s.removeItem(probe);
    return 1;
  } catch (e) {
    return 0;
  }
});

// The names as a JSON array, in an allocated block the caller frees.
EM_JS(char*, js_storage_names, (), {
  const names = [];
  try {
    const s = window.localStorage;
    for (let i = 0; i < s.length; ++i) names.push(s.key(i));
  } catch (e) {
  }
  const text = JSON.stringify(names);
  const size = lengthBytesUTF8(text) + 1;
  const block = _malloc(size);
  stringToUTF8(text, block, size);
  return block;
});

// Null stands both for a name that is not stored and for a read that threw; otherwise the caller
// frees the block.
EM_JS(char*, js_storage_get, (const char* name), {
  let text = null;
  try {
    text = window.localStorage.getItem(UTF8ToString(name));
  } catch (e) {
  }
  if (text === null) return 0;
  const size = lengthBytesUTF8(text) + 1;
  const block = _malloc(size);
  stringToUTF8(text, block, size);
  return block;
});

EM_JS(int, js_storage_set, (const char* name, const char* text), {
  try {
    window.localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, js_storage_remove, (const char* name), {
  try {
    window.localStorage.removeItem(UTF8ToString(name));
  } catch (e) {
  }
});

class LocalStorage final : public ItemSlots {
 public:
  // Probed once here, so available() keeps its answer for the object's whole life.
  LocalStorage() : available_(js_storage_available() != 0) {}
  bool available() const override { return available_; }

  std::vector<std::string> Names() const override {
    char* block = js_storage_names();
    // With false as the last argument, parse does not throw on bad text but gives a discarded
    // value, which fails the is_array test and leaves the list empty.
    const auto names = nlohmann::ordered_json::parse(block, nullptr, false);
    std::free(block);
    std::vector<std::string> out;
    if (!names.is_array()) return out;
    for (const auto& name : names) {
      if (name.is_string()) out.push_back(name.get<std::string>());
    }
    return out;
  }

  std::optional<std::string> Get(const std::string& name) const override {
    char* text = js_storage_get(name.c_str());
    if (!text) return std::nullopt;
    std::string out(text);
    std::free(text);
    return out;
  }

  bool Set(const std::string& name, const std::string& text) override {
    return js_storage_set(name.c_str(), text.c_str()) != 0;
  }
  void Remove(const std::string& name) override { js_storage_remove(name.c_str()); }

 private:
  bool available_;
};

}  // namespace

std::unique_ptr<ItemSlots> OpenLocalStorage() { return std::make_unique<LocalStorage>(); }

}  // namespace engine
