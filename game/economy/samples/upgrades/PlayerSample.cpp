/*
 * Asks for the upgrade panel once at the start, then keeps the last value received under each of
 * three keys.
 */
#include "game/economy/samples/upgrades/PlayerSample.h"

#include "engine/core/Log.h"
#include "engine/text/FloatText.h"
#include "game/economy/UpgradeManager.h"

namespace UpgradeSystem {

void PlayerSample::OnStart() {
  if (UpgradeManager* manager = UpgradeManager::Instance()) {
    manager->SetVisibility(true);
  } else {
    engine::Log::Warning("PlayerSample: no UpgradeManager in the scene; no panel to show");
  }
}

void PlayerSample::OnReceiveUpgrade(const std::string& key, const UpgradeData& upgrade) {
  // Keys match exactly, case included: "POWER" selects power_, while "power" leaves the pointer
  // null and no field changes.
  float* slot = key == "POWER" ? &power_ : key == "SPEED" ? &speed_ : key == "INCOME" ? &income_ : nullptr;
  if (!slot) {
    engine::Log::Warning("PlayerSample: no upgrade is taken under '" + key + "'");
    return;
  }
  *slot = upgrade.value;
  std::string line = key;
  engine::Log::Info(line.append(" : ").append(engine::ShortestText(upgrade.value)));
}

}  // namespace UpgradeSystem
