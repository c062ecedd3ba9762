#pragma once
#include "engine/core/Node.h"
#include "engine/math/Math.h"

// Something that taps and welders can damage.
class IDamagable {
 public:
  virtual ~IDamagable() = default;

  // The node that carries the damageable component.
  virtual engine::Node& ObjectRef() const = 0;
  virtual float CurrHp() const = 0;
  virtual void SetCurrHp(float _hp) = 0;
  virtual void TakeDamage(engine::Vector3 _hitPosition, float _damage) = 0;
  virtual bool IsDied() const = 0;
};
