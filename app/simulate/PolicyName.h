#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "app/simulate/PlayerRules.h"

namespace app {

// The players a simulation can play with, by the name --policy takes.
enum class PolicyName { Greedy, Careful, Idle, Tapper, NeverMerge, QuickSell };

inline constexpr std::array<std::string_view, 6> kPolicyNames{"greedy", "careful",     "idle",
                                                              "tapper", "never-merge", "quick-sell"};

inline std::optional<PolicyName> ParsePolicyName(std::string_view text) {
  for (std::size_t i = 0; i < kPolicyNames.size(); ++i) {
    if (text == kPolicyNames[i]) return static_cast<PolicyName>(i);
  }
  return std::nullopt;
}

inline std::string_view PolicyNameText(PolicyName name) { return kPolicyNames[static_cast<std::size_t>(name)]; }

// The rules of a built-in player.
PlayerRules BuiltInRules(PolicyName name);

}  // namespace app
