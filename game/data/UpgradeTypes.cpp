/*
 * Turns upgrade types into names and back; parsing compares against the naming switch, so both
 * directions agree.
 */
#include "game/data/UpgradeTypes.h"

const char* UpgradeTypesName(UpgradeTypes type) {
  switch (type) {
    case UpgradeTypes::AddWelder: return "AddWelder";
    case UpgradeTypes::Merge: return "Merge";
    case UpgradeTypes::AddRoute: return "AddRoute";
    case UpgradeTypes::Sell: return "Sell";
    case UpgradeTypes::Income: return "Income";
  }
  // Reached only by a value outside the enumerators, such as a cast 7.
  return "AddWelder";
}

bool ParseUpgradeTypes(std::string_view name, UpgradeTypes& out) {
  for (UpgradeTypes type : kAllUpgradeTypes) {
    if (name == UpgradeTypesName(type)) {
      out = type;
      return true;
    }
  }
  return false;
}
