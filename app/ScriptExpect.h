#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// Whether the member of `state` at `path` (members and list indices joined by '.', like
// "cracks.0.hp") equals `wanted`; numbers match within 1e-4. On a mismatch `message` says
// what the path holds and what was expected.
bool ExpectMatches(const nlohmann::ordered_json& state, const std::string& path, const nlohmann::ordered_json& wanted,
                   std::string& message);

}  // namespace app
