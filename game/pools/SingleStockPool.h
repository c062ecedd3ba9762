#pragma once
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "game/core/ExecutionOrder.h"
#include "game/pools/PoolStock.h"

// A pool with one stock (cracks, weld marks, text indicators). `Base` is the singleton
// base of the concrete pool. The pool fills on its first frame, before any component that
// fetches on its own first frame. Objects in use when their scene unloads come back first,
// so a reload finds the whole stock.
template <class T, class Base>
class SingleStockPool : public Base {
 public:
  static constexpr int kExecutionOrder = ExecutionOrder::kPools;

  int poolCount = 0;
  engine::Ref<engine::Node> poolHolder;
  engine::Template poolerTemplate;

  T* FetchFromPool() { return poolQueue.Fetch(); }
  void AddToPool(T* _poolerActor) {
    if (_poolerActor && poolHolder) poolQueue.Add(*_poolerActor, *poolHolder);
  }
  const PoolStock<T>& stock() const { return poolQueue; }

 protected:
  void OnStart() override { InitPool(); }

  void InitPool() {
    if (!poolHolder || !poolerTemplate) {
      engine::Log::Warning("A pool has no holder or no template; it stays empty");
      return;
    }
    poolQueue.Fill(poolCount, poolerTemplate, *poolHolder);
    engine::CurrentScenes().AddUnloadHandler(*this, [this](const engine::Scene& scene) {
      for (T* object : poolQueue.InUseIn(scene)) AddToPool(object);
    });
  }

  PoolStock<T> poolQueue;
};
