/*
 * Gives a single-stock pool of Crack objects a count of 200 when it is constructed.
 */
#pragma once
#include "game/boiler/Crack.h"
#include "game/core/SingletonOperators.h"
#include "game/pools/SingleStockPool.h"

// The pool of cracks.
class CrackPoolManager : public SingleStockPool<Crack, VornUtils::PersistantSingletonOperator<CrackPoolManager>> {
 public:
  CrackPoolManager() { poolCount = 200; }
};
