#pragma once
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "game/core/ExecutionOrder.h"
#include "game/pools/PoolStock.h"

// A pool with one stock per index (welders by merge level, particle effects by type); the
// three arrays come from the scene and are indexed alike. `Derived::StockIndexOf(T&)`
// names the stock an object returns to. A stock index that is not configured gets a
// warning and no object, never a crash. Objects in use when their scene unloads come back
// to their stocks first, so a reload finds every stock whole.
template <class Derived, class T, class Base>
class MultiStockPool : public Base {
 public:
  static constexpr int kExecutionOrder = ExecutionOrder::kPools;

  std::vector<int> poolCounts;
  std::vector<engine::Ref<engine::Node>> poolHolders;
  std::vector<engine::Template> poolerTemplates;

  T* FetchFromStock(int index) {
    if (!filled_ || !HasStock(index, "fetch from")) return nullptr;
    return poolQueues[static_cast<std::size_t>(index)].Fetch();
  }

  void AddToPool(T* object) {
    if (!object || !filled_) return;
    const int index = static_cast<Derived*>(this)->StockIndexOf(*object);
    if (!HasStock(index, "return to")) return;
    auto& holder = poolHolders[static_cast<std::size_t>(index)];
    if (holder) poolQueues[static_cast<std::size_t>(index)].Add(*object, *holder);
  }

  const std::vector<PoolStock<T>>& stocks() const { return poolQueues; }

 protected:
  void OnStart() override { InitPool(); }

  void InitPool() {
    poolQueues.clear();
    const std::size_t n = std::min({poolCounts.size(), poolHolders.size(), poolerTemplates.size()});
    if (n != poolCounts.size() || n != poolHolders.size() || n != poolerTemplates.size()) {
      engine::Log::Warning("A pool's counts, holders and templates differ in length; it fills " + std::to_string(n) +
                           " stocks");
    }
    for (std::size_t i = 0; i < n; ++i) {
      PoolStock<T> stock;
      if (poolHolders[i] && poolerTemplates[i]) stock.Fill(poolCounts[i], poolerTemplates[i], *poolHolders[i]);
      poolQueues.push_back(std::move(stock));
    }
    filled_ = true;
    engine::CurrentScenes().AddUnloadHandler(*this, [this](const engine::Scene& scene) {
      for (const PoolStock<T>& stock : poolQueues) {
        for (T* object : stock.InUseIn(scene)) AddToPool(object);
      }
    });
  }

  bool HasStock(int index, const char* what) const {
    if (index >= 0 && static_cast<std::size_t>(index) < poolQueues.size()) return true;
    engine::Log::Warning(std::string("Cannot ") + what + " pool stock " + std::to_string(index) + ": the pool has " +
                         std::to_string(poolQueues.size()) + " stocks");
    return false;
  }

  std::vector<PoolStock<T>> poolQueues;
  bool filled_ = false;
};
