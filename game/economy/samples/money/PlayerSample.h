#pragma once
#include "engine/core/Component.h"

namespace MoneySystem {

// Shows the money manager's flying elements at work: from its first frame on, it waits a
// random 0.5 to 2 seconds, then gains or spends a random amount from -250 to 250 at its
// own world position with the counter's animation, and again, for as long as it is active.
class PlayerSample : public engine::Component {
 public:
  bool isScreenSpace = false;  // the position is a screen-space element's

  int actions() const { return actions_; }

 protected:
  void OnStart() override;

 private:
  void WaitAndAct();
  int actions_ = 0;
};

}  // namespace MoneySystem
