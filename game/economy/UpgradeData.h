#pragma once
#include <cstdint>
#include <string>

// An upgrade value handed to a component that takes upgrades by key (IUpgradeable).
struct UpgradeData {
  std::string title;
  float value = 0.0f;
  std::int32_t cost = 0;
};
