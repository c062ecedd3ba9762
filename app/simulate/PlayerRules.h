#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/data/UpgradeTypes.h"

namespace app {

// How a player of the simulation buys: the cheapest lit upgrade it wants, or the first it
// wants in its order, saving for that one while it cannot pay.
enum class BuyRule { Cheapest, InOrder };

// When a player merges: never; as one of the upgrades it buys (the cheapest rule weighs
// its price with the others'); or as soon as three equal welders allow one, saving for it.
enum class MergeRule { Never, WithOthers, AtOnce };

// A player's rules, as a player file gives them. A turn is a frame, and a tap's turn has a
// second frame for the finger's lift.
struct PlayerRules {
  std::string name;
  std::string about;
  int decideEveryTurns = 6;  // it sells and buys on every this many turns
  float sellAtFill = 0.9f;   // it sells when Sell is lit and the tank is at least this full
  int tapEveryTurns = 6;     // it taps the toughest crack on every this many turns; 0: never
  BuyRule buy = BuyRule::Cheapest;
  // The upgrades it buys besides merges (AddWelder, AddRoute, Income), in its order.
  std::vector<UpgradeTypes> upgrades{UpgradeTypes::AddWelder, UpgradeTypes::AddRoute, UpgradeTypes::Income};
  MergeRule merge = MergeRule::WithOthers;
  // Sessions: it plays for playSeconds, then is away for awaySeconds, which its game plays
  // as time away on its return (at most the boiler tuning's awayMostSeconds), and so on;
  // none: it plays throughout.
  struct Sessions {
    double playSeconds = 0.0;
    double awaySeconds = 0.0;
  };
  std::optional<Sessions> sessions;
};

}  // namespace app
