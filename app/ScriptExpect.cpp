/*
 * Checks one expectation against the state object. ExpectMatches walks the dotted path one part at
 * a time to reach a member, then SameValue compares it in depth with the wanted value; a failed
 * step or comparison fills the message.
 */
#include "app/ScriptExpect.h"

#include <cmath>

#include "app/Excerpt.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

constexpr double kTolerance = 1e-4;

bool SameValue(const Json& have, const Json& want) {
  // Both sides are compared as doubles, so 3 matches 3.0 and 1.00005 matches 1, at any depth.
  if (have.is_number() && want.is_number()) {
    return std::fabs(have.get<double>() - want.get<double>()) <= kTolerance;
  }
  if (have.is_array() && want.is_array()) {
    if (have.size() != want.size()) return false;
    for (std::size_t i = 0; i < have.size(); ++i) {
      if (!SameValue(have[i], want[i])) return false;
    }
    return true;
  }
  if (have.is_object() && want.is_object()) {
    if (have.size() != want.size()) return false;
    // With equal sizes, finding each wanted key proves the same set of keys, whatever their order.
    for (const auto& [key, value] : want.items()) {
      if (!have.contains(key) || !SameValue(have[key], value)) return false;
    }
    return true;
  }
  // The text form keeps types apart: the string "1" keeps its quotes and differs from the number
  // 1.
  return have.dump() == want.dump();
}

}  // namespace

bool ExpectMatches(const Json& state, const std::string& path, const Json& wanted, std::string& message) {
  const Json* at = &state;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t dot = path.find('.', start);
    const std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    // Fewer than ten digits keeps std::stoul in range, at most 999999999.
    if (at->is_object() && at->contains(part)) {
      at = &(*at)[part];
    } else if (at->is_array() && !part.empty() && part.size() < 10 && part.find_first_not_of("0123456789") == std::string::npos &&
               std::stoul(part) < at->size()) {
      at = &(*at)[std::stoul(part)];
    } else {
      message = Excerpt(path) + ": the state has no member '" + Excerpt(part) + "' (expected " + Excerpt(wanted.dump()) + ")";
      return false;
    }
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  if (SameValue(*at, wanted)) return true;
  message = Excerpt(path) + " is " + Excerpt(at->dump()) + ", expected " + Excerpt(wanted.dump());
  return false;
}

}  // namespace app
