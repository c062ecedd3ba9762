#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/economy/IUpgradeable.h"

namespace UpgradeSystem {

// Shows the upgrade panel at work: slides the panel in on its first frame and takes
// upgrades under the keys "POWER", "SPEED" and "INCOME", logging each as "KEY : value".
// A key it does not know is logged as a warning and kept nowhere.
class PlayerSample : public engine::Component, public IUpgradeable {
 public:
  void OnReceiveUpgrade(const std::string& key, const UpgradeData& upgrade) override;

  float power() const { return power_; }
  float speed() const { return speed_; }
  float income() const { return income_; }

 protected:
  void OnStart() override;

 private:
  float power_ = 0.0f;
  float speed_ = 0.0f;
  float income_ = 0.0f;
};

}  // namespace UpgradeSystem
