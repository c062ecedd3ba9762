/*
 * Uses the number behind the effect type as the stock index, both in FetchFromPool and in
 * StockIndexOf, so the enum values have to follow the order of the stocks.
 */
#pragma once
#include "game/core/Singletons.h"
#include "game/pools/MultiStockPool.h"
#include "game/pools/PoolableParticle.h"

// The pool of particle effects, one stock per effect type.
class ParticlePoolManager
    : public MultiStockPool<ParticlePoolManager, PoolableParticle,
                            Main::Scripts::Utilities::Singletons::PersistenceSingleton<ParticlePoolManager>> {
 public:
  PoolableParticle* FetchFromPool(PoolableParticleTypes _poolableParticleType) {
    return FetchFromStock(static_cast<int>(_poolableParticleType));
  }
  int StockIndexOf(const PoolableParticle& particle) const { return static_cast<int>(particle.poolableParticleType); }
};
