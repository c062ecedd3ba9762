/*
 * Reads the stamp strictly and turns it into a time away that is never negative. SecondsAway
 * writes to the store just when the stamp cannot be read; a missing one or one ahead of the clock
 * stays as it is until Write is called.
 */
#include "game/flow/AwayStamp.h"

#include <charconv>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/Log.h"
#include "game/data/StoredValues.h"

namespace AwayStamp {
namespace {

// Unix seconds as the game writes them: digits only, no sign, no leading zero.
std::optional<std::int64_t> ReadSeconds(const std::string& text) {
  // Any 18 digits fit in a signed 64-bit integer, so the length limit rules out overflow. "0"
  // passes, "007" does not.
  if (text.empty() || text.size() > 18 || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit: "12x" gives 12 and fails the test of
  // the end, while "-5" parses whole and fails the test of the sign.
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

std::string Shown(const engine::StoredValue& value) {
  if (std::holds_alternative<std::int32_t>(value)) return "an integer";
  if (std::holds_alternative<float>(value)) return "a float";
  const std::string& text = std::get<std::string>(value);
  return "the text \"" + text.substr(0, 40) + (text.size() > 40 ? "...\"" : "\"");
}

}  // namespace

std::int64_t SecondsAway(engine::KeyValueStore& store, std::int64_t now) {
  const auto entries = store.Entries();
  const auto found = entries.find(kKey);
  if (found == entries.end()) return 0;
  const auto* text = std::get_if<std::string>(&found->second);
  const std::optional<std::int64_t> stamp = text ? ReadSeconds(*text) : std::nullopt;
  if (!stamp) {
    // The original has to be put aside before Write replaces it. `entries` is a copy, so `found`
    // still describes the old value in the warning below.
    const std::string backup = StoredValues::KeepOriginal(store, kKey);
    Write(store, now);
    engine::Log::Warning(std::string("Stored \"") + kKey + "\" holds " + Shown(found->second) +
                         ", which is not a time in seconds; the original is kept under \"" + backup +
                         "\" and no time away is played");
    return 0;
  }
  if (*stamp > now) {
    engine::Log::Info(std::string("Stored \"") + kKey + "\" is " + std::to_string(*stamp - now) +
                      " s ahead of the clock; no time away is played");
    return 0;
  }
  return now - *stamp;
}

void Write(engine::KeyValueStore& store, std::int64_t now) { store.SetString(kKey, std::to_string(now)); }

}  // namespace AwayStamp
