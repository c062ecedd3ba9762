#pragma once
#include <array>
#include <string>
#include <string_view>

namespace app {

// The built-in players, by the name --policy takes: each is a player file of that name in
// the players folder.
inline constexpr std::array<std::string_view, 6> kPolicyNames{"greedy", "careful",     "idle",
                                                              "tapper", "never-merge", "quick-sell"};

inline bool IsPolicyName(std::string_view text) {
  for (std::string_view name : kPolicyNames) {
    if (text == name) return true;
  }
  return false;
}

}  // namespace app
