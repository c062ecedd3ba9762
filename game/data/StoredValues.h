#pragma once
#include <cstdint>
#include <string>

#include "engine/store/KeyValueStore.h"

// Reading what the save store holds, checked against what the game can reach. The store is
// outside input (an old version, a damaged file, a hand edit): a value of the wrong kind, not
// a number, or out of range is repaired, never trusted and never dropped in silence. A repair
// keeps the original under a backup key (KeepOriginal), writes the repaired value back and
// logs a warning naming the key, the value found and what it reads as.
namespace StoredValues {

// The largest count the game keeps for a level, a level number or a tutorial count: far
// beyond what play reaches, far below where a +1 or a sum overflows 32 bits.
inline constexpr std::int32_t kMaxCount = 1'000'000;
// The largest balance: far beyond what play reaches, and exact enough in a float to show.
inline constexpr float kMaxMoney = 1e15f;

// Copies the value under `key`, in its own kind, to the first free backup key: "KEY.damaged",
// then "KEY.damaged-2", "-3", ... (an earlier backup is never overwritten). Returns that key.
std::string KeepOriginal(engine::KeyValueStore& store, const std::string& key);

// The integer under `key` within [min, max], or `fallback` when the key is absent. A float
// is taken at its nearest integer; text, or a float that is not a number, reads as `fallback`.
std::int32_t LoadInt(engine::KeyValueStore& store, const std::string& key, std::int32_t fallback, std::int32_t min,
                     std::int32_t max);
// The float under `key` within [min, max], or `fallback` when the key is absent. An integer
// is taken as it is; text, or a float that is not a number, reads as `fallback`.
float LoadFloat(engine::KeyValueStore& store, const std::string& key, float fallback, float min, float max);

}  // namespace StoredValues
