#pragma once
#include <string>

#include "game/economy/UpgradeData.h"

// A component that receives upgrade values by key ("POWER", "SPEED", ...).
class IUpgradeable {
 public:
  virtual ~IUpgradeable() = default;
  virtual void OnReceiveUpgrade(const std::string& key, const UpgradeData& upgrade) = 0;
};
