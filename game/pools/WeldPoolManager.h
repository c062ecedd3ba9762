/*
 * Sets the size of the weld pool to 750; SingleStockPool does the filling, fetching and returning.
 */
#pragma once
#include "game/boiler/Weld.h"
#include "game/core/SingletonOperators.h"
#include "game/pools/SingleStockPool.h"

// The pool of weld marks.
class WeldPoolManager : public SingleStockPool<Weld, VornUtils::PersistantSingletonOperator<WeldPoolManager>> {
 public:
  WeldPoolManager() { poolCount = 750; }
};
