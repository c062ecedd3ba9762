#pragma once
#include <cstdint>

#include "engine/store/KeyValueStore.h"

// The wall-clock time of the last frame played, kept in the store under "LASTPLAYED" as the
// decimal text of Unix seconds (text, since a 32-bit integer ends in 2038). The game on the
// desktop and in the browser writes it as it plays; the time away on return is the clock less
// the stamp.
namespace AwayStamp {

inline constexpr const char* kKey = "LASTPLAYED";

// Seconds between the stamp and `now` (Unix seconds). No stamp, or one ahead of `now` (the
// clock went back, or the stamp came from another machine's clock), is no time away. A
// stamp that does not read (another kind, text that is not a count of seconds) is repaired:
// the original kept under a backup key, `now` written, a warning naming the key; no time away.
std::int64_t SecondsAway(engine::KeyValueStore& store, std::int64_t now);

void Write(engine::KeyValueStore& store, std::int64_t now);

}  // namespace AwayStamp
