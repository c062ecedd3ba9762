#pragma once

// The names of the sounds the game plays.
class SoundTypes {
 public:
  static constexpr const char* OnUpgradeSelected = "OnUpgradeSelected";
  static constexpr const char* OnMoneyIncrement = "OnMoneyIncrement";
  static constexpr const char* OnWelderMerged = "OnWelderMerged";
  static constexpr const char* OnCrackSpawn = "OnCrackSpawn";
  static constexpr const char* OnCrackLeak = "OnCrackLeak";
  static constexpr const char* WaterLoop = "WaterLoop";
  // A press on an upgrade button that cannot be bought: presentation only, no purchase.
  static constexpr const char* OnUpgradeRefused = "OnUpgradeRefused";
};
