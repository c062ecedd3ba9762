#include "app/simulate/Policy.h"

#include "engine/core/Node.h"
#include "game/economy/Upgrade.h"
#include "game/economy/UpgradeManager.h"

namespace app {
namespace {

// The built-in player's decision as a move: the sale first, then the purchase.
Move FromDecision(const Autoplayer::Decision& decision) {
  Move move;
  for (UpgradeTypes type : decision.clicks) move.Press(type);
  move.tap = decision.tap;
  return move;
}

// The built-in player decides every few turns, as --autoplay does.
class Greedy : public Policy {
 public:
  Move Next(Autoplayer& player) override {
    if (turn_++ % Autoplayer::kDecisionFrames != 0) return {};
    return FromDecision(player.Decide());
  }

 private:
  long long turn_ = 0;
};

// Greedy without its taps: the cracks are left to the welders.
class Idle : public Policy {
 public:
  Move Next(Autoplayer& player) override {
    Move move = greedy_.Next(player);
    move.tap.reset();
    return move;
  }

 private:
  Greedy greedy_;
};

// Taps the toughest crack every turn, which is as fast as one finger can: down on one frame,
// up on the next. It buys as greedy does, on the same number of frames between purchases.
class Tapper : public Policy {
 public:
  Move Next(Autoplayer& player) override {
    Move move = FromDecision(player.Decide());
    if (framesSincePurchase_ < Autoplayer::kDecisionFrames) {
      move.pressCount = 0;
    } else {
      framesSincePurchase_ = 0;
    }
    framesSincePurchase_ += move.tap ? 2 : 1;
    return move;
  }

 private:
  int framesSincePurchase_ = Autoplayer::kDecisionFrames;
};

bool OnScreen(const Upgrade* button) { return button && button->node().activeInHierarchy() && button->available(); }

bool Open(const Upgrade* button) { return button && !button->HasReachedLimit(); }

// Sells and taps as greedy does, but has one purchase in mind at a time and saves for it
// rather than buying whatever is cheapest: a merge whenever three equal welders allow one,
// else a welder while a route has room, else a route, else more income.
class Careful : public Policy {
 public:
  Move Next(Autoplayer& player) override {
    if (turn_++ % Autoplayer::kDecisionFrames != 0) return {};
    const Autoplayer::Decision decision = player.Decide();
    Move move;
    for (UpgradeTypes type : decision.clicks) {
      if (type == UpgradeTypes::Sell) move.Press(type);
    }
    const Upgrade* wanted = Wanted();
    if (OnScreen(wanted)) move.Press(wanted->type());
    move.tap = decision.tap;
    return move;
  }

 private:
  static const Upgrade* Wanted() {
    const UpgradeManager* upgrades = UpgradeManager::Instance();
    if (!upgrades) return nullptr;
    const Upgrade* merge = upgrades->GetUpgrade(UpgradeTypes::Merge);
    if (upgrades->IsMergePossible() && Open(merge)) return merge;
    const Upgrade* welder = upgrades->GetUpgrade(UpgradeTypes::AddWelder);
    if (Open(welder) && welder->canBuyWelder()) return welder;
    for (UpgradeTypes type : {UpgradeTypes::AddRoute, UpgradeTypes::Income}) {
      const Upgrade* button = upgrades->GetUpgrade(type);
      if (Open(button)) return button;
    }
    return nullptr;
  }

  long long turn_ = 0;
};

}  // namespace

std::unique_ptr<Policy> MakePolicy(PolicyName name) {
  switch (name) {
    case PolicyName::Greedy: return std::make_unique<Greedy>();
    case PolicyName::Careful: return std::make_unique<Careful>();
    case PolicyName::Idle: return std::make_unique<Idle>();
    case PolicyName::Tapper: return std::make_unique<Tapper>();
  }
  return nullptr;
}

}  // namespace app
