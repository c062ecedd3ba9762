#pragma once
#include "engine/core/Component.h"
#include "game/core/Channel.h"
#include "game/data/UpgradeTypes.h"

class Upgrade;

// The upgrade registry: relays every purchase a button reports as OnSomethingUpgrade.
class UpgradeManager : public engine::Component {
 public:
  // A purchase: its type and the button that sold it.
  static inline Channel<UpgradeTypes, Upgrade*> OnSomethingUpgrade{"UpgradeManager.OnSomethingUpgrade"};
};
