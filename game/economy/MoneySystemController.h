#pragma once
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/core/Operator.h"
#include "game/data/MoneySystemDataSO.h"
#include "game/data/UpgradeTypes.h"

namespace engine {
class ParticleEffect;
}

class Upgrade;
class WeldSystemController;

// Turns game events into money: a reward for every removed crack, the payout of a sale,
// the income multiplier that the Income upgrade raises, and the sell price of the water
// for the Sell button. Every payment shows a floating text and a burst of coins flying to
// the money panel, with a light haptic and a sound.
class MoneySystemController : public Operator {
 public:
  // Set in the scene. Payments are credited from the spawn point, which is also the
  // parent of the floating texts of payments without a place of their own.
  engine::Ref<engine::Node> moneyVFXSpawnPoint;
  engine::Ref<engine::ParticleEffect> upgradeVFX;
  engine::Ref<WeldSystemController> weldSystemController;

  // The factor applied to every payment; read from the Income upgrade.
  float currIncomeMultiplier = 1.0f;
  // Taken from DataManager on the first frame.
  std::shared_ptr<const MoneySystemDataSO> moneySystemData;

  float incomeMultiplier() const { return currIncomeMultiplier; }

  // Reads the multiplier from the Income upgrade; plays the upgrade effect unless it is the
  // first read.
  void UpdateIncomeMultiplier(bool _isInit);
  // Pays the amount with its haptic and sound; the floating text shows at the spawn point
  // when one is given, else above the money spawn point.
  void HandleMoneyIncrement(float _amount, engine::Node* _spawnPoint);
  // Credits the amount times the multiplier, to one decimal, and shows it.
  void IncreaseMoney(float _amount, engine::Node* _spawnPoint);
  // Announces the price of the water at this fill fraction (0 to 1).
  void UpdateSellPrice(float _currWaterFillPercent);
  // What the welders add to a full tank: each welder's share, except a lone level-1 welder.
  int CalculateSumMoneyFromWelders() const;
  // One welder's share: the per-welder increment times 1 + 2 + ... + level; 0 below level 1.
  int CalculateMoneyIncrementPerWelder(int _welderLevel) const;

  // A floating text on this node at the spawn point's world x and y, left in place.
  void SpawnTextIndicator(float _value, engine::Node& _spawnPoint);
  // A floating text riding on the money spawn point, a little above it.
  void SpawnTextIndicator(float _value);

  // The text of a floating money value: from 999 up the short notation of the whole part
  // (small digit for thousands), below it the value's shortest round-trip decimal text.
  static std::string IndicatorText(float _value);

 protected:
  void OnStart() override;
  void Register(bool _isActive) override;

 private:
  bool HasData();
  void OnMoneyIncrement(const Payload& _parameters);
  void OnCrackRemoved(const Payload& _parameters);
  void OnSendCurrentWaterFillAmount(const Payload& _parameters);
  void OnSomethingUpgrade(UpgradeTypes _upgradeType, Upgrade* _upgrade);
  void PlayUpgradeVFX();
};
