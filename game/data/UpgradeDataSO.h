/*
 * Holds one upgrade's settings as plain values behind the IUpgradeData accessors. The setters
 * store what they are given without a check; the bounds are stated in VisitTuningMembers, which
 * reads each property into a local, passes it to the visitor and sets it back.
 */
#pragma once
#include "game/data/IUpgradeData.h"
#include "game/data/UpgradeTypes.h"

// Tuning of one upgrade button: its type, its cost curve, its limit and its value curve.
class UpgradeDataSO : public IUpgradeData {
 public:
  UpgradeTypes UpgradeType() const override { return upgradeType_; }
  void SetUpgradeType(UpgradeTypes value) override { upgradeType_ = value; }
  int UpgradeStartCost() const override { return upgradeStartCost_; }
  void SetUpgradeStartCost(int value) override { upgradeStartCost_ = value; }
  float UpgradeCostIncreaseFactor() const override { return upgradeCostIncreaseFactor_; }
  void SetUpgradeCostIncreaseFactor(float value) override { upgradeCostIncreaseFactor_ = value; }
  int MaxUpgradeCount() const override { return maxUpgradeCount_; }
  void SetMaxUpgradeCount(int value) override { maxUpgradeCount_ = value; }
  float InitValue() const override { return initValue_; }
  void SetInitValue(float value) override { initValue_ = value; }
  float ValueUpgradeFactor() const override { return valueUpgradeFactor_; }
  void SetValueUpgradeFactor(float value) override { valueUpgradeFactor_ = value; }

 private:
  // The number defaults below lie inside the bounds VisitTuningMembers gives, for example 300
  // within 0 to 1000000 and 10 within 0 to 100.
  UpgradeTypes upgradeType_ = UpgradeTypes::AddWelder;
  int upgradeStartCost_ = 300;
  float upgradeCostIncreaseFactor_ = 1.25f;
  int maxUpgradeCount_ = 10;
  float initValue_ = 1.0f;
  float valueUpgradeFactor_ = 0.05f;
};
