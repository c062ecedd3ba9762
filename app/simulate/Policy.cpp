#include "app/simulate/Policy.h"

#include <algorithm>

#include "app/Autoplay.h"
#include "app/StateDump.h"
#include "engine/core/Node.h"
#include "game/boiler/BoilerSystemController.h"
#include "game/economy/Upgrade.h"
#include "game/economy/UpgradeManager.h"

namespace app {
namespace {

bool Open(const Upgrade* button) { return button && !button->HasReachedLimit(); }

// Whether the player would buy this now if it could pay: the button has levels left and a
// purchase would do something (a route with room for a welder; three equal welders).
bool Wanted(const UpgradeManager& upgrades, UpgradeTypes type) {
  const Upgrade* button = upgrades.GetUpgrade(type);
  if (!Open(button)) return false;
  if (type == UpgradeTypes::AddWelder) return button->canBuyWelder();
  if (type == UpgradeTypes::Merge) return upgrades.IsMergePossible();
  return true;
}

bool Buys(const PlayerRules& rules, UpgradeTypes type) {
  if (type == UpgradeTypes::Merge) return rules.merge == MergeRule::WithOthers;
  return std::find(rules.upgrades.begin(), rules.upgrades.end(), type) != rules.upgrades.end();
}

}  // namespace

// The cheapest rule takes the lit upgrade of the lowest price, the first of equals in the
// order of the upgrade types, as the built-in player does. The other rules pick the one
// upgrade they want and press it once it is lit.
void Policy::Buy(Move& move) const {
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  if (!upgrades) return;
  if (rules_.merge == MergeRule::AtOnce && Wanted(*upgrades, UpgradeTypes::Merge)) {
    if (Shown(upgrades->GetUpgrade(UpgradeTypes::Merge))) move.Press(UpgradeTypes::Merge);
    return;
  }
  if (rules_.buy == BuyRule::Cheapest) {
    const Upgrade* cheapest = nullptr;
    for (UpgradeTypes type : kAllUpgradeTypes) {
      const Upgrade* button = upgrades->GetUpgrade(type);
      if (type == UpgradeTypes::Sell || !Buys(rules_, type) || !Shown(button)) continue;
      if (!cheapest || button->currCost() < cheapest->currCost()) cheapest = button;
    }
    if (cheapest) move.Press(cheapest->type());
    return;
  }
  for (UpgradeTypes type : rules_.upgrades) {
    if (!Wanted(*upgrades, type)) continue;
    if (Shown(upgrades->GetUpgrade(type))) move.Press(type);
    return;
  }
}

Move Policy::Next() {
  const long long turn = turn_++;
  Move move;
  if (turn % rules_.decideEveryTurns == 0) {
    const UpgradeManager* upgrades = UpgradeManager::Instance();
    const BoilerSystemController* boiler = boiler_.get();
    if (upgrades && boiler && boiler->GetCurrentWaterFillPercent() >= rules_.sellAtFill &&
        Shown(upgrades->GetUpgrade(UpgradeTypes::Sell))) {
      move.Press(UpgradeTypes::Sell);
    }
    Buy(move);
  }
  if (rules_.tapEveryTurns > 0 && turn % rules_.tapEveryTurns == 0) {
    if (const Crack* crack = ToughestCrack(boiler_.get())) move.tap = CrackScreenPoint(*crack);
  }
  return move;
}

}  // namespace app
