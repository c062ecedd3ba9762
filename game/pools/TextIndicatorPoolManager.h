#pragma once
#include "game/core/Singletons.h"
#include "game/pools/SingleStockPool.h"
#include "game/pools/TextIndicator.h"

namespace VornUtils {

// The pool of floating text indicators.
class TextIndicatorPoolManager
    : public SingleStockPool<TextIndicator, Main::Scripts::Utilities::Singletons::PersistenceSingleton<TextIndicatorPoolManager>> {
 public:
  TextIndicatorPoolManager() { poolCount = 50; }
};

}  // namespace VornUtils
