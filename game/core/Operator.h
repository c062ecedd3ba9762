#pragma once
#include "engine/core/Component.h"
#include "game/core/EventManager.h"

// Base of the game's behaviour components that take part in the event bus: joins its
// channels when enabled and leaves them when disabled, through Register.
class Operator : public engine::Component {
 protected:
  void OnEnable() override { Register(true); }
  void OnDisable() override { Register(false); }
  // Subscribes (true) or unsubscribes (false) this operator's handlers, in a fixed order.
  virtual void Register(bool _isActive) { (void)_isActive; }
  // Delivers the payload to every hearer of the channel; nothing on an empty channel.
  void Anounce(const EventManager::Event& _event, const Payload& _parameters) const { _event.Raise(_parameters); }
};
