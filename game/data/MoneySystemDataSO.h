#pragma once

// Tuning of the money paid for cracks and for selling the water.
struct MoneySystemDataSO {
  int moneyOnCrackRemove = 5;
  int moneyIncrementOnPerCrackLevel = 5;
  int moneyInitFullTankValue = 50;
  int moneyIncrementPerWelder = 10;
};
