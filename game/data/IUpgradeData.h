#pragma once
#include "game/data/UpgradeTypes.h"

// What an upgrade button reads about the upgrade it sells.
class IUpgradeData {
 public:
  virtual ~IUpgradeData() = default;

  virtual UpgradeTypes UpgradeType() const = 0;
  virtual void SetUpgradeType(UpgradeTypes value) = 0;
  virtual int UpgradeStartCost() const = 0;
  virtual void SetUpgradeStartCost(int value) = 0;
  virtual float UpgradeCostIncreaseFactor() const = 0;
  virtual void SetUpgradeCostIncreaseFactor(float value) = 0;
  // 0 or less means no limit.
  virtual int MaxUpgradeCount() const = 0;
  virtual void SetMaxUpgradeCount(int value) = 0;
  virtual float InitValue() const = 0;
  virtual void SetInitValue(float value) = 0;
  virtual float ValueUpgradeFactor() const = 0;
  virtual void SetValueUpgradeFactor(float value) = 0;

  // The upgrade's value after `level` purchases: InitValue + ValueUpgradeFactor x level.
  float ValueAtLevel(int level) const {
    return InitValue() + ValueUpgradeFactor() * static_cast<float>(level);
  }

 protected:
  IUpgradeData() = default;
  IUpgradeData(const IUpgradeData&) = default;
  IUpgradeData& operator=(const IUpgradeData&) = default;
};
