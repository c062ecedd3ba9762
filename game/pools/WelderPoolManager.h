#pragma once
#include "game/core/Singletons.h"
#include "game/pools/MultiStockPool.h"
#include "game/weld/Welder.h"

// The pool of welders, one stock per merge level: stock i holds welders of level i + 1.
class WelderPoolManager
    : public MultiStockPool<WelderPoolManager, Welder,
                            Main::Scripts::Utilities::Singletons::PersistenceSingleton<WelderPoolManager>> {
 public:
  // `_mergeIndex` is the merge level minus one.
  Welder* FetchFromPool(int _mergeIndex) { return FetchFromStock(_mergeIndex); }
  // The stock of the level the welder has when it comes back, before it is reset.
  int StockIndexOf(const Welder& welder) const { return welder.GetMergeLevel() - 1; }
};
