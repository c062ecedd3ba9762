/*
 * Each load looks its key up, returns a value of the right kind and range without touching the
 * store, and sends anything else through one repair path. That path backs up the original,
 * overwrites the key with the repaired value and logs both. An absent key gives the fallback and
 * writes nothing.
 */
#include "game/data/StoredValues.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <type_traits>
#include <variant>

#include "engine/core/Log.h"

namespace StoredValues {
namespace {

// Nine significant digits tell any two floats apart; longer integers are shortened, so 2147483647
// shows as 2.14748365e+09.
std::string Text(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

std::string Range(double min, double max) { return Text(min) + " to " + Text(max); }

std::string Shown(const engine::StoredValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return "the text \"" + v.substr(0, 40) + (v.size() > 40 ? "...\"" : "\"");
        } else if constexpr (std::is_same_v<T, float>) {
          return "the float " + Text(v);
        } else {
          return std::to_string(v);
        }
      },
      value);
}

// Keeps the original, writes the repair back and says so.
template <typename T>
T Repaired(engine::KeyValueStore& store, const std::string& key, const engine::StoredValue& found, T value,
           const std::string& why) {
  // The backup must come first, because the write below replaces the value in the store. `found`
  // is a separate copy, so the warning can still show the old value.
  const std::string backup = KeepOriginal(store, key);
  if constexpr (std::is_same_v<T, float>) {
    store.SetFloat(key, value);
  } else {
    store.SetInt(key, value);
  }
  engine::Log::Warning("Stored \"" + key + "\" holds " + Shown(found) + ", " + why + "; the original is kept under \"" +
                       backup + "\" and it reads as " + Text(value));
  return value;
}

std::optional<engine::StoredValue> Find(const engine::KeyValueStore& store, const std::string& key) {
  const auto entries = store.Entries();
  const auto it = entries.find(key);
  if (it == entries.end()) return std::nullopt;
  return it->second;
}

}  // namespace

std::string KeepOriginal(engine::KeyValueStore& store, const std::string& key) {
  const std::optional<engine::StoredValue> value = Find(store, key);
  std::string backup = key + ".damaged";
  // Two repairs of one load (a count out of range, then more than play builds) keep one copy.
  for (int n = 2; store.HasKey(backup); ++n) {
    // Kind counts as well as value, so integer 5 and float 5 get separate backups. With 7 under
    // "KEY.damaged" and 9 to keep, the loop moves on to "KEY.damaged-2" and, if that is free, 9
    // goes there.
    if (value && Find(store, backup) == value) return backup;
    backup = key + ".damaged-" + std::to_string(n);
  }
  // An absent key still yields a free backup name, but nothing is stored under it.
  if (!value) return backup;
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          store.SetString(backup, v);
        } else if constexpr (std::is_same_v<T, float>) {
          store.SetFloat(backup, v);
        } else {
          store.SetInt(backup, v);
        }
      },
      *value);
  return backup;
}

std::int32_t LoadInt(engine::KeyValueStore& store, const std::string& key, std::int32_t fallback, std::int32_t min,
                     std::int32_t max) {
  const std::optional<engine::StoredValue> found = Find(store, key);
  if (!found) return fallback;
  if (const auto* i = std::get_if<std::int32_t>(&*found)) {
    if (*i >= min && *i <= max) return *i;
    return Repaired(store, key, *found, std::clamp(*i, min, max), "outside " + Range(min, max));
  }
  // The clamp runs in double, before the cast, because casting an out-of-range float to an integer
  // is undefined. Within 0 to 1000000, 2.5 becomes 2 (ties go to even) and 1e10 becomes 1000000.
  // An infinity skips this branch and reads as the fallback.
  if (const auto* f = std::get_if<float>(&*found); f && std::isfinite(*f)) {
    const double rounded = std::clamp(std::nearbyint(static_cast<double>(*f)), static_cast<double>(min),
                                      static_cast<double>(max));
    return Repaired(store, key, *found, static_cast<std::int32_t>(rounded), "where an integer belongs");
  }
  return Repaired(store, key, *found, fallback, "where an integer belongs");
}

float LoadFloat(engine::KeyValueStore& store, const std::string& key, float fallback, float min, float max) {
  const std::optional<engine::StoredValue> found = Find(store, key);
  if (!found) return fallback;
  if (const auto* f = std::get_if<float>(&*found)) {
    // Tested before the range, because comparisons with NaN are false and the clamp would hand it
    // back unchanged. Infinities do go on to the range check, unlike in LoadInt.
    if (std::isnan(*f)) return Repaired(store, key, *found, fallback, "which is not a number");
    if (*f >= min && *f <= max) return *f;
    return Repaired(store, key, *found, std::clamp(*f, min, max), "outside " + Range(min, max));
  }
  if (const auto* i = std::get_if<std::int32_t>(&*found)) {
    return Repaired(store, key, *found, std::clamp(static_cast<float>(*i), min, max), "where a float belongs");
  }
  return Repaired(store, key, *found, fallback, "where a float belongs");
}

}  // namespace StoredValues
